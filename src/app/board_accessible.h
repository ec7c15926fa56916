// The board as assistive technology sees it: the picture's 64 cells as
// buttons named by their coordinates and what they hold ("(1,2,0) 空き",
// "先手", "後手"), the keyboard cursor's cell focused, pressing a cell
// playing it as Enter does on the cursor. The interfaces read the main
// window's game; the window announces the changes (see
// MainWindow::announceBoard).
#pragma once

#include <QString>

#include "engine/board.h"

class QAccessibleInterface;
class QObject;

namespace zandrik {

// What a cell is called: its coordinates and who holds it.
QString CellAccessibleName(const Board& board, CellIndex cell);

// Qt's accessibility factory for the main window's board; installed once at
// start (QAccessible::installFactory).
QAccessibleInterface* BoardAccessibleFactory(const QString& className, QObject* object);

}  // namespace zandrik
