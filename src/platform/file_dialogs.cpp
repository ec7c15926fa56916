#include "platform/file_dialogs.h"

#include <QFileDialog>

namespace zandrik::platform {
namespace {

std::string Execute(const FileDialogSettings& settings, QWidget* parent,
                    QFileDialog::AcceptMode mode) {
    QFileDialog dialog(parent, QString::fromStdString(settings.title));
    dialog.setAcceptMode(mode);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(QString::fromStdString(settings.filter));
    dialog.setDefaultSuffix(QString::fromStdString(settings.defaultSuffix));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().front().toStdString();
}

}  // namespace

std::string ExecuteSaveDialog(const FileDialogSettings& settings, QWidget* parent) {
    return Execute(settings, parent, QFileDialog::AcceptSave);
}

std::string ExecuteOpenDialog(const FileDialogSettings& settings, QWidget* parent) {
    return Execute(settings, parent, QFileDialog::AcceptOpen);
}

}  // namespace zandrik::platform
