// The save and open file dialogs: a title, one filter entry and a default
// extension that is added when the user types a name without one.
#pragma once

#include <string>

class QWidget;

namespace zandrik::platform {

struct FileDialogSettings {
    std::string title;
    std::string filter;         // "Name(*.ext)": listed as it stands
    std::string defaultSuffix;  // without the dot
};

// The chosen file's path, or an empty string when the user cancelled. The
// save dialog asks before an existing file is overwritten; the open dialog
// accepts a name that does not exist (opening it then fails).
std::string ExecuteSaveDialog(const FileDialogSettings& settings, QWidget* parent);
std::string ExecuteOpenDialog(const FileDialogSettings& settings, QWidget* parent);

// The folder both dialogs open in: the folder of the file last chosen in
// either, empty (the current directory) until then. Set at start from what
// was remembered of the last run.
std::string LastFolder();
void SetLastFolder(const std::string& folder);

}  // namespace zandrik::platform
