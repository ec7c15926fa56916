// Creating the program's windows.
#pragma once

class QCoreApplication;

namespace zandrik {
namespace i18n {
class Translations;
}

class MainWindow;

// The main window, which makes the state window, the message window and the
// about box with it; none is shown. Closing it ends the program (the event
// loop quits once it is gone), even while the message or state window is
// still open.
MainWindow* CreateWindows();

// The windows' texts looked up in `translations` from now on; the toolkit's
// own texts (standard buttons, the file dialog) speak Japanese with the
// program's Japanese and their English otherwise.
void InstallTranslations(QCoreApplication& application, const i18n::Translations& translations);

}  // namespace zandrik
