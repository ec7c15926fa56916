#include "platform/file_dialogs.h"

#include <QFileDialog>

namespace zandrik::platform {
namespace {

std::string Execute(const FileDialogSpec& spec, QWidget* parent, QFileDialog::AcceptMode mode) {
    QFileDialog dialog(parent, QString::fromStdString(spec.title));
    dialog.setAcceptMode(mode);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(QString::fromStdString(spec.filter));
    dialog.setDefaultSuffix(QString::fromStdString(spec.defaultSuffix));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().front().toStdString();
}

}  // namespace

std::string ExecuteSaveDialog(const FileDialogSpec& spec, QWidget* parent) {
    return Execute(spec, parent, QFileDialog::AcceptSave);
}

std::string ExecuteOpenDialog(const FileDialogSpec& spec, QWidget* parent) {
    return Execute(spec, parent, QFileDialog::AcceptOpen);
}

}  // namespace zandrik::platform
