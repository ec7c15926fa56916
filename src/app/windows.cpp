#include "app/windows.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QPlainTextEdit>

#include "app/Stat.h"
#include "app/Unit1.h"
#include "app/msg.h"
#include "app/version.h"
#include "game/options.h"

namespace zandrik {

void CreateWindows() {
    new TForm1;
    // Closing the main window ends the program, even while the message or
    // state window is still open.
    Form1->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(Form1, &QObject::destroyed, QCoreApplication::instance(),
                     &QCoreApplication::quit, Qt::QueuedConnection);
    // The other windows are owned by nobody and live to the end of the run;
    // with the main window as parent they would stay above it.
    new TForm2;
    new TmsgForm;
    new TOKBottomDlg(Form1);
    msgForm->Memo1->clear();
}

void ApplyOptions(const Options& options) {
    AutoPlay = options.autoPlay;
    RepeatCount = options.repeatCount;
    DebugTrace = options.debugTrace;
    if (options.level1Given) Form1->Level1->setCurrentIndex(options.level1);
    if (options.level2Given) Form1->Level2->setCurrentIndex(options.level2);
    if (options.showMessages) msgForm->show();
    if (options.showState) Form2->show();
    if (options.warnThrees) {
        Form1->Warn3->setChecked(true);
        DrawBoard();
    }
}

void DestroyWindows() {
    delete Form1;
    delete Form2;
    delete msgForm;
}

}  // namespace zandrik
