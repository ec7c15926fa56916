/*
 * Runs Qt's own file dialog for saving and opening. Both entry points go through Execute and
 * differ only in the accept mode they hand it. FileColumns sits between the file system model and
 * the list and rewrites display text, while GameFileDialog steps into accept to let the refusal
 * function speak first. The folder string is read before the dialog runs and written back after a
 * successful choice.
 */
#include "platform/file_dialogs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QTreeView>

#include "platform/dialogs.h"

namespace zandrik::platform {
namespace {

// The file list's kind and date columns, which the toolkit's translations
// leave in English (the kind "Folder") or write in the desktop's own
// language (the dates), in the program's language: the default locale is
// Japanese when the program speaks Japanese.
class FileColumns : public QIdentityProxyModel {
  public:
    using QIdentityProxyModel::QIdentityProxyModel;

    // Only display text is replaced; icons, alignment and other roles, as well as the name column,
    // come from the base class. While the source is not a QFileSystemModel, everything passes
    // through.
    QVariant data(const QModelIndex& index, int role) const override {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (files == nullptr || role != Qt::DisplayRole)
            return QIdentityProxyModel::data(index, role);
        // The file model works with its own indexes, so the proxy's index is translated first.
        const QModelIndex source = mapToSource(index);
        switch (index.column()) {
            case 2: {
                if (files->isDir(source))
                    return QCoreApplication::translate("FileColumns", "フォルダー");
                const QString suffix = files->fileInfo(source).suffix();
                return suffix.isEmpty()
                           ? QCoreApplication::translate("FileColumns", "ファイル")
                           : QCoreApplication::translate("FileColumns", "%1 ファイル").arg(suffix);
            }
            // Plain bytes are shown up to 1023; from 1024 on the size is scaled in steps of 1024
            // with one decimal, so 1536 bytes gives 1.5 in the kilobyte unit.
            case 1: {
                if (files->isDir(source)) return QIdentityProxyModel::data(index, role);
                const qint64 bytes = files->size(source);
                return bytes < 1024
                           ? QCoreApplication::translate("FileColumns", "%1 バイト").arg(bytes)
                           : QLocale().formattedDataSize(bytes, 1,
                                                         QLocale::DataSizeTraditionalFormat);
            }
            // The hour has no leading zero: seven past nine in the morning shows as 9:07.
            case 3:
                return QLocale().toString(files->lastModified(source),
                                          QStringLiteral("yyyy/MM/dd H:mm"));
            default:
                return QIdentityProxyModel::data(index, role);
        }
    }
};

// The save dialog's accept: a file the save would refuse is refused before
// the toolkit asks whether to replace it.
class GameFileDialog : public QFileDialog {
  public:
    GameFileDialog(QWidget* parent, const FileDialogSettings& settings)
        : QFileDialog(parent, QString::fromStdString(settings.title)), refusal_(settings.refusal) {}

    // QFileDialog::accept asks the question about overwriting, so the refusal check has to come
    // before it. Returning without calling it keeps exec running. A name that does not exist yet
    // skips the check.
    void accept() override {
        const QStringList chosen = selectedFiles();
        if (acceptMode() == AcceptSave && refusal_ && !chosen.isEmpty() &&
            QFileInfo::exists(chosen.front())) {
            const std::string message = refusal_(chosen.front().toStdString());
            if (!message.empty()) {
                MessageDlg(message, DialogType::Error, this);
                return;
            }
        }
        QFileDialog::accept();
    }

  private:
    std::function<std::string(const std::string&)> refusal_;
};

std::string Execute(const FileDialogSettings& settings, QString& folder, QWidget* parent,
                    QFileDialog::AcceptMode mode) {
    GameFileDialog dialog(parent, settings);
    // The proxy model, the tree view lookup and the accept override rely on Qt's own widgets,
    // which a native dialog would not use.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setProxyModel(new FileColumns(&dialog));
    // The size, kind and date shown whole.
    if (auto* list = dialog.findChild<QTreeView*>(QStringLiteral("treeView"))) {
        // Starts at 1: the name column keeps its own resize mode.
        for (int column = 1; column <= 3; ++column)
            list->header()->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    }
    dialog.setAcceptMode(mode);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(QString::fromStdString(settings.filter));
    dialog.setDefaultSuffix(QString::fromStdString(settings.defaultSuffix));
    if (!folder.isEmpty() && QDir(folder).exists()) dialog.setDirectory(folder);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    const QString chosen = dialog.selectedFiles().front();
    // A cancelled dialog has already returned above, leaving the caller's folder unchanged.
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
