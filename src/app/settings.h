// What a player changes is found again at the next start: the levels, the
// view angles, the "３を警告" and "形勢表示" marks, the windows' places and
// sizes, whether the message and state windows are open, and the file
// dialogs' last folder.
// Batch self-play neither reads nor writes any of it.
#pragma once

#include <memory>

class QSettings;

namespace zandrik {

// The user's settings file, in the desktop's usual place:
// $XDG_CONFIG_HOME/zandrik/zandrik.conf, ~/.config/zandrik/zandrik.conf when
// XDG_CONFIG_HOME is not set.
std::unique_ptr<QSettings> OpenUserSettings();

// Puts what the store remembers into the windows, the level boxes and the
// view. A value that is missing or that the game cannot take (a level beyond
// the boxes' items, an angle off its steps) leaves that thing as it is.
void RestoreSettings(QSettings& store);
void SaveSettings(QSettings& store);

// The store that SaveRememberedSettings writes to, when the main window
// closes; with none (the start, and always in batch self-play) nothing is
// written. The store must outlive the main window.
void RememberSettingsIn(QSettings* store);
void SaveRememberedSettings();

}  // namespace zandrik
