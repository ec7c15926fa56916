// Creating the program's windows.
#pragma once

namespace zandrik {

class MainWindow;

// The main window, which makes the state window, the message window and the
// about box with it; none is shown. Closing it ends the program (the event
// loop quits once it is gone), even while the message or state window is
// still open.
MainWindow* CreateWindows();

}  // namespace zandrik
