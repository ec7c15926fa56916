#include "app/windows.h"

#include <QAccessible>
#include <QCoreApplication>

#include "app/board_accessible.h"
#include "app/main_window.h"

namespace zandrik {

MainWindow* CreateWindows() {
    // The board's cells for assistive technology; installed once however
    // many windows are made.
    QAccessible::removeFactory(BoardAccessibleFactory);
    QAccessible::installFactory(BoardAccessibleFactory);
    auto* window = new MainWindow;
    window->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(window, &QObject::destroyed, QCoreApplication::instance(),
                     &QCoreApplication::quit, Qt::QueuedConnection);
    return window;
}

}  // namespace zandrik
