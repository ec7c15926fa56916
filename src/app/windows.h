// Creating the program's windows, in the order the program has always
// created them.
#pragma once

namespace zandrik {

// The main window first (it becomes the application's main window and sets
// up the live game), then the state window, the message window and the about
// box. None is shown. The message window starts empty.
void CreateWindows();

// Deletes the windows that outlive the main window.
void DestroyWindows();

}  // namespace zandrik
