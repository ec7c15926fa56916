// Creating the program's windows, in the order the program has always
// created them.
#pragma once

namespace zandrik {

struct Options;

// The main window first (it becomes the application's main window and sets
// up the live game), then the state window, the message window and the about
// box. None is shown. The message window starts empty.
void CreateWindows();

// Applies the command line to the windows: the flags, the levels that were
// given (over what the settings restored), the windows asked for, the mark.
void ApplyOptions(const Options& options);

// Deletes the windows that outlive the main window.
void DestroyWindows();

}  // namespace zandrik
