#include "platform/file_dialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace zandrik::platform {
namespace {

std::string Execute(const FileDialogSettings& settings, QString& folder, QWidget* parent,
                    QFileDialog::AcceptMode mode) {
    QFileDialog dialog(parent, QString::fromStdString(settings.title));
    dialog.setAcceptMode(mode);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(QString::fromStdString(settings.filter));
    dialog.setDefaultSuffix(QString::fromStdString(settings.defaultSuffix));
    if (!folder.isEmpty() && QDir(folder).exists()) dialog.setDirectory(folder);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    const QString chosen = dialog.selectedFiles().front();
    folder = QFileInfo(chosen).absolutePath();
    return chosen.toStdString();
}

}  // namespace

std::string ExecuteSaveDialog(const FileDialogSettings& settings, QString& folder,
                              QWidget* parent) {
    return Execute(settings, folder, parent, QFileDialog::AcceptSave);
}

std::string ExecuteOpenDialog(const FileDialogSettings& settings, QString& folder,
                              QWidget* parent) {
    return Execute(settings, folder, parent, QFileDialog::AcceptOpen);
}

}  // namespace zandrik::platform
