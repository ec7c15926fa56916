#include "app/settings_file.h"

#include <sys/stat.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <climits>

#include "game/file_save.h"
#include "game/message_text.h"
#include "game/text_file.h"

namespace zandrik {
namespace {

// The game's own settings take a few kilobytes; a file much larger is not
// one, and reading it would only hold up the start.
constexpr std::size_t kMaxSettingsBytes = 1 << 20;

std::string NativeName(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

bool Missing(const std::string& name) {
    struct stat st;
    return ::stat(name.c_str(), &st) != 0 && errno == ENOENT;
}

}  // namespace

SettingsFile::SettingsFile(const QString& path) : path_(path) {
    // Without a private folder the store reads from a name that cannot
    // exist (a name under /dev/null), and the file is treated as refused.
    const QString copy = copyDir_.isValid() ? copyDir_.filePath(QStringLiteral("zandrik.conf"))
                                            : QStringLiteral("/dev/null/zandrik.conf");
    problem_ = CopyIn(copy);
    refused_ = !problem_.empty();
    store_ = std::make_unique<QSettings>(copy, QSettings::IniFormat);
}

std::string SettingsFile::CopyIn(const QString& copy) const {
    const std::string name = NativeName(path_);
    const std::string instead =
        QCoreApplication::translate("SettingsFile",
                                    "既定の設定で始め、このファイルには書き込みません。")
            .toStdString();
    if (Missing(name)) return {};
    std::string text;
    std::string error;
    if (!ReadUserTextFile(name, kMaxSettingsBytes, text, error))
        return QCoreApplication::translate("SettingsFile", "設定ファイル: %1")
                   .arg(QString::fromStdString(error))
                   .toStdString() +
               instead;
    QFile file(copy);
    if (!copyDir_.isValid() || !file.open(QIODevice::WriteOnly) ||
        file.write(text.data(), static_cast<qint64>(text.size())) !=
            static_cast<qint64>(text.size()) ||
        !file.flush())
        return QCoreApplication::translate("SettingsFile",
                                           "設定ファイル「%1」を一時フォルダーに写せません。")
                   .arg(QString::fromStdString(ShowPath(name)))
                   .toStdString() +
               instead;
    return {};
}

bool SettingsFile::save(std::string& error) {
    if (refused_) return true;
    store_->sync();
    std::string text;
    const std::string copy = NativeName(store_->fileName());
    if (store_->status() != QSettings::NoError ||
        (!Missing(copy) && !ReadUserTextFile(copy, kMaxSettingsBytes, text, error))) {
        error = QCoreApplication::translate(
                    "SettingsFile",
                    "設定を書き出せません（一時フォルダー）。設定ファイル「%1」はそのままです。")
                    .arg(QString::fromStdString(ShowPath(NativeName(path_))))
                    .toStdString();
        return false;
    }
    QDir().mkpath(QFileInfo(path_).absolutePath());
    // Blank lines at the end read as nothing: an in-place rewrite killed
    // before its cut still leaves the new settings.
    SaveOptions options;
    options.padding = '\n';
    return SaveFileContents(NativeName(path_), text, error, options);
}

std::optional<bool> StoredFlag(const QSettings& store, const QString& key) {
    const QString value = store.value(key).toString();
    if (value == QLatin1String("true")) return true;
    if (value == QLatin1String("false")) return false;
    return std::nullopt;
}

std::optional<QString> StoredFolder(const QSettings& store, const QString& key) {
    const QString value = store.value(key).toString();
    if (!QDir::isAbsolutePath(value) || QFile::encodeName(value).size() >= PATH_MAX)
        return std::nullopt;
    return value;
}

}  // namespace zandrik
