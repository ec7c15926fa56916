// The program's entry: windows, then the message loop until the main window
// closes.
#include <QApplication>

#include "app/Unit1.h"
#include "app/windows.h"
#include "platform/fonts.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    zandrik::platform::InstallWindowFont();
    zandrik::CreateWindows();
    zandrik::Form1->show();
    const int status = application.exec();
    zandrik::DestroyWindows();
    return status;
}
