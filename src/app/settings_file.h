// The settings file read and written with the care given to record files.
// QSettings never opens the user's file itself: it would wait for good on a
// named pipe, read a file of any size whole, and on saving replace whatever
// the name holds, a device node included. The file's bytes are read through
// the guarded reader into a private copy that QSettings works on in its own
// format, and written back by the careful save.
#pragma once

#include <QSettings>
#include <QString>
#include <QTemporaryDir>

#include <memory>
#include <optional>
#include <string>

namespace zandrik {

class SettingsFile {
  public:
    // Reads the file at `path`. A missing file starts the store empty and is
    // made by the first save. A file that is refused (not a regular file,
    // larger than any settings file, unreadable) starts the store empty too,
    // problem() says why, and it is never written.
    explicit SettingsFile(const QString& path);
    SettingsFile(const SettingsFile&) = delete;
    SettingsFile& operator=(const SettingsFile&) = delete;

    QSettings& store() { return *store_; }
    const QString& path() const { return path_; }
    // One line: why the file was not read and what the game does instead;
    // empty when it was read or did not exist.
    const std::string& problem() const { return problem_; }

    // Writes what the store holds to the file by the careful save. Returns
    // false with a one-line message in `error` when it could not be written.
    // A file refused at the start is left as it is, as problem() said.
    bool save(std::string& error);

  private:
    // Copies the file's bytes to `copy`; returns the problem, if any.
    std::string CopyIn(const QString& copy) const;

    QString path_;
    std::string problem_;
    bool refused_ = false;
    QTemporaryDir copyDir_;
    std::unique_ptr<QSettings> store_;
};

// A stored switch as QSettings writes them ("true" or "false"); nothing for
// anything else.
std::optional<bool> StoredFlag(const QSettings& store, const QString& key);

// A stored folder: an absolute path no longer than a path can be; nothing for
// anything else.
std::optional<QString> StoredFolder(const QSettings& store, const QString& key);

}  // namespace zandrik
