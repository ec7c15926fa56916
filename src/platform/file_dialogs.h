// The save and open file dialogs: a title, one filter entry and a default
// extension that is added when the user types a name without one.
#pragma once

#include <functional>
#include <string>

class QString;
class QWidget;

namespace zandrik::platform {

struct FileDialogSettings {
    std::string title;
    std::string filter;         // "Name(*.ext)": listed as it stands
    std::string defaultSuffix;  // without the dot
    // Save dialog: the message that refuses a chosen file before anything is
    // asked about it (a read-only file, a directory), empty to take it. The
    // dialog stays open after the message for another choice.
    std::function<std::string(const std::string& path)> refusal;
};

// The chosen file's path, or an empty string when the user cancelled. The
// save dialog refuses what `refusal` refuses, then asks before an existing
// file is overwritten; the open dialog accepts a name that does not exist
// (opening it then fails). The file list's kinds and dates are in Japanese
// whatever the desktop's language, as the rest of the dialog is.
//
// `folder` is where the dialog opens (the current directory when empty or
// gone), and becomes the chosen file's folder: the caller keeps it between
// the two dialogs.
std::string ExecuteSaveDialog(const FileDialogSettings& settings, QString& folder, QWidget* parent);
std::string ExecuteOpenDialog(const FileDialogSettings& settings, QString& folder, QWidget* parent);

}  // namespace zandrik::platform
