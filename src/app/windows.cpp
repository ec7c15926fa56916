#include "app/windows.h"

#include <QPlainTextEdit>

#include "app/Stat.h"
#include "app/Unit1.h"
#include "app/msg.h"
#include "app/version.h"

namespace zandrik {

void CreateWindows() {
    new TForm1;
    Form1->setAttribute(Qt::WA_DeleteOnClose);
    // The other windows are owned by nobody and live to the end of the run;
    // with the main window as parent they would stay above it.
    new TForm2;
    new TmsgForm;
    new TOKBottomDlg(Form1);
    msgForm->Memo1->clear();
}

}  // namespace zandrik
