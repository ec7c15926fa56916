// What a player changes is found again at the next start: the levels, the
// view angles, the "３を警告" and "形勢表示" marks, the pace of games between
// computers ("速さ"), the windows' places and
// sizes, whether the message and state windows are open, and the file
// dialogs' last folder.
// Batch self-play neither reads nor writes any of it.
#pragma once

#include <memory>
#include <string>
#include <vector>

class QSettings;

namespace zandrik {

class MainWindow;
class SettingsFile;

// The user's settings file, in the desktop's usual place:
// $XDG_CONFIG_HOME/zandrik/zandrik.conf, ~/.config/zandrik/zandrik.conf when
// XDG_CONFIG_HOME is not set; read with the guards of settings_file.h.
std::unique_ptr<SettingsFile> OpenUserSettings();

// Puts what the store remembers into the windows, the level boxes and the
// view. A value that is missing or that the game cannot take (a level beyond
// the boxes' items, an angle off its steps, a switch that is neither true nor
// false) leaves that thing as it is; a window's place and size are fitted to
// the screens present. Returns one line for each window that had to be
// fitted.
std::vector<std::string> RestoreSettings(QSettings& store, MainWindow& window);
void SaveSettings(QSettings& store, MainWindow& window);
// Writes the settings into `file` and saves it; a file that cannot be
// written is reported on standard error.
void SaveSettingsTo(SettingsFile& file, MainWindow& window);

}  // namespace zandrik
