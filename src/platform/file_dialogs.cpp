#include "platform/file_dialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace zandrik::platform {
namespace {

QString& Folder() {
    static QString folder;
    return folder;
}

std::string Execute(const FileDialogSettings& settings, QWidget* parent,
                    QFileDialog::AcceptMode mode) {
    QFileDialog dialog(parent, QString::fromStdString(settings.title));
    dialog.setAcceptMode(mode);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(QString::fromStdString(settings.filter));
    dialog.setDefaultSuffix(QString::fromStdString(settings.defaultSuffix));
    if (!Folder().isEmpty() && QDir(Folder()).exists()) dialog.setDirectory(Folder());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    const QString chosen = dialog.selectedFiles().front();
    Folder() = QFileInfo(chosen).absolutePath();
    return chosen.toStdString();
}

}  // namespace

std::string ExecuteSaveDialog(const FileDialogSettings& settings, QWidget* parent) {
    return Execute(settings, parent, QFileDialog::AcceptSave);
}

std::string ExecuteOpenDialog(const FileDialogSettings& settings, QWidget* parent) {
    return Execute(settings, parent, QFileDialog::AcceptOpen);
}

std::string LastFolder() {
    return Folder().toStdString();
}

void SetLastFolder(const std::string& folder) {
    Folder() = QString::fromStdString(folder);
}

}  // namespace zandrik::platform
