#include "app/windows.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QPlainTextEdit>

#include "app/about_dialog.h"
#include "app/main_window.h"
#include "app/message_window.h"
#include "app/state_window.h"
#include "game/options.h"

namespace zandrik {

void CreateWindows() {
    new MainWindow;
    // Closing the main window ends the program, even while the message or
    // state window is still open.
    TheMainWindow->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(TheMainWindow, &QObject::destroyed, QCoreApplication::instance(),
                     &QCoreApplication::quit, Qt::QueuedConnection);
    // The other windows are owned by nobody and live to the end of the run;
    // with the main window as parent they would stay above it.
    new StateWindow;
    new MessageWindow;
    new AboutDialog(TheMainWindow);
    TheMessageWindow->TextBox->clear();
}

void ApplyOptions(const Options& options) {
    AutoPlay = options.autoPlay;
    RepeatCount = options.repeatCount;
    DebugTrace = options.debugTrace;
    if (options.level1Given) TheMainWindow->FirstLevelBox->setCurrentIndex(options.level1);
    if (options.level2Given) TheMainWindow->SecondLevelBox->setCurrentIndex(options.level2);
    if (options.showMessages) TheMessageWindow->show();
    if (options.showState) TheStateWindow->show();
    if (options.warnThrees) {
        TheMainWindow->Warn3->setChecked(true);
        DrawBoard();
    }
}

void DestroyWindows() {
    delete TheMainWindow;
    delete TheStateWindow;
    delete TheMessageWindow;
}

}  // namespace zandrik
