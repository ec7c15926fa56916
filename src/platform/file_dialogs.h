// The save and open file dialogs: a title, one filter entry and a default
// extension that is added when the user types a name without one.
#pragma once

#include <string>

class QString;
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
//
// `folder` is where the dialog opens (the current directory when empty or
// gone), and becomes the chosen file's folder: the caller keeps it between
// the two dialogs.
std::string ExecuteSaveDialog(const FileDialogSettings& settings, QString& folder, QWidget* parent);
std::string ExecuteOpenDialog(const FileDialogSettings& settings, QString& folder, QWidget* parent);

}  // namespace zandrik::platform
