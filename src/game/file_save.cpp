#include "game/file_save.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <random>

#include "engine/texts.h"
#include "game/message_text.h"
#include "game/text_file.h"
#include "game/write_all.h"

namespace zandrik {
namespace {

constexpr int kMaxLinkHops = 40;
// The hidden name of a new file before it takes the target's: ".zdk" and six
// letters or digits.
constexpr std::string_view kTemporaryPrefix = ".zdk";
constexpr std::size_t kTemporaryLetters = 6;
// Padding an in-place rewrite up to the old length only pays where the write
// can be done whole; a file far larger is no record anyway.
constexpr std::size_t kMaxPaddedBytes = 1 << 20;

std::string DirectoryOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// What the save reports when it fails, by what became of the old file.
struct Failure {
    const std::string& shownPath;
    bool existed;

    std::string Untouched(const std::string& reason) const {
        return Arg(
            existed
                ? Tr("Files", "ファイル「%1」に保存できません（%2）。元のファイルはそのままです。")
                : Tr("Files", "ファイル「%1」に保存できません（%2）。ファイルは作られていません。"),
            {shownPath, reason});
    }
    std::string PartlyWritten(const std::string& reason) const {
        return Arg(Tr("Files",
                      "ファイル「%1」に保存できません（%"
                      "2）。元のファイルは途中まで書き換わっているかもしれません。"),
                   {shownPath, reason});
    }
};

// Follows symbolic links to the name that really gets the text. A link to a
// name that does not exist yet gives that name: the save creates it.
bool ResolveLinks(const std::string& path, std::string& target, int& code) {
    std::string current = path;
    for (int hop = 0; hop < kMaxLinkHops; ++hop) {
        struct stat st;
        if (::lstat(current.c_str(), &st) != 0) {
            if (errno != ENOENT) {
                code = errno;
                return false;
            }
            target = current;
            return true;
        }
        if (!S_ISLNK(st.st_mode)) {
            target = current;
            return true;
        }
        std::string link(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 4096) + 1, '\0');
        const ssize_t n = ::readlink(current.c_str(), link.data(), link.size());
        if (n < 0 || static_cast<std::size_t>(n) >= link.size()) {
            code = n < 0 ? errno : ENAMETOOLONG;
            return false;
        }
        link.resize(static_cast<std::size_t>(n));
        current = link.starts_with('/') ? link : DirectoryOf(current) + "/" + link;
    }
    code = ELOOP;
    return false;
}

// Whether we may write the existing file. The kernel lets the superuser write
// any file; a file that grants writing to nobody is still taken as meant to
// stay as it is, as `rm` and editors do.
bool MayWrite(const std::string& target, const struct stat& st, int& code) {
    if ((st.st_mode & 0222) == 0) {
        code = EACCES;
        return false;
    }
    if (::geteuid() == 0) return true;
    if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) == 0) return true;
    code = errno;
    return false;
}

bool HasAccessList(const std::string& target) {
    return ::getxattr(target.c_str(), "system.posix_acl_access", nullptr, 0) > 0;
}

mode_t NewFileMode() {
    const mode_t mask = ::umask(022);
    ::umask(mask);
    return 0666 & ~mask;
}

void AtStep(const SaveOptions& options, SaveStep step) {
    if (options.atStep) options.atStep(step);
}

bool IsTemporaryName(std::string_view name) {
    if (name.size() != kTemporaryPrefix.size() + kTemporaryLetters ||
        !name.starts_with(kTemporaryPrefix))
        return false;
    for (char c : name.substr(kTemporaryPrefix.size()))
        if (!std::isalnum(static_cast<unsigned char>(c))) return false;
    return true;
}

// A save holds a lock on its new file from the moment it is made; the lock
// goes with the process. A hidden file of ours that nobody holds was left by
// a save that was killed: it is removed, unless the name has meanwhile been
// given to something else.
void RemoveIfStale(int directoryFd, const char* name) {
    const int fd =
        ::openat(directoryFd, name, O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return;
    struct stat opened;
    struct stat named;
    if (::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && opened.st_nlink == 1 &&
        ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
        ::fstatat(directoryFd, name, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
        named.st_dev == opened.st_dev && named.st_ino == opened.st_ino)
        ::unlinkat(directoryFd, name, 0);
    ::close(fd);
}

void RemoveStaleTemporaries(const std::string& directory) {
    DIR* dir = ::opendir(directory.c_str());
    if (dir == nullptr) return;
    while (const dirent* entry = ::readdir(dir)) {
        if (IsTemporaryName(entry->d_name)) RemoveIfStale(::dirfd(dir), entry->d_name);
    }
    ::closedir(dir);
}

// A file in the directory to become the new contents. Where the system
// allows, it has no name until it is complete, so a save stopped before then
// leaves nothing behind; otherwise a short hidden name that cannot run past
// the file-name limit whatever the target's name is.
class Temporary {
  public:
    explicit Temporary(std::string directory) : directory_(std::move(directory)) {}
    ~Temporary() { Discard(); }
    Temporary(const Temporary&) = delete;
    Temporary& operator=(const Temporary&) = delete;

    bool Create(bool unnamed) {
        if (unnamed && ::access("/proc/self/fd", X_OK) == 0)
            fd_ = ::open(directory_.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
        if (fd_ < 0) {
            name_ = directory_ + "/" + std::string(kTemporaryPrefix) + "XXXXXX";
            fd_ = ::mkostemp(name_.data(), O_CLOEXEC);
            if (fd_ < 0) name_.clear();
        }
        // Marks the file as being written: see RemoveIfStale.
        if (fd_ >= 0) ::flock(fd_, LOCK_EX | LOCK_NB);
        return fd_ >= 0;
    }

    int fd() const { return fd_; }

    // Gives the file the name `target`, replacing what is there. An unnamed
    // file for a name that is free is linked under it directly; otherwise it
    // is first linked under a hidden name of its own, since a rename needs a
    // name.
    bool Commit(const std::string& target, bool targetExists, const SaveOptions& options) {
        if (name_.empty()) {
            AtStep(options, SaveStep::NameTemporary);
            if (!targetExists) {
                if (LinkAs(target)) return true;
                if (errno != EEXIST) return false;
            }
            if (!LinkHidden()) return false;
        }
        AtStep(options, SaveStep::Rename);
        if (::rename(name_.c_str(), target.c_str()) != 0) return false;
        name_.clear();
        return true;
    }

    void Discard() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
        if (!name_.empty()) ::unlink(name_.c_str());
        name_.clear();
    }

  private:
    bool LinkAs(const std::string& name) const {
        const std::string source = "/proc/self/fd/" + std::to_string(fd_);
        return ::linkat(AT_FDCWD, source.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0;
    }

    bool LinkHidden() {
        std::random_device device;
        static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
        for (int attempt = 0; attempt < 100; ++attempt) {
            std::string name = directory_ + "/" + std::string(kTemporaryPrefix);
            for (std::size_t i = 0; i < kTemporaryLetters; ++i)
                name += kLetters[device() % (sizeof kLetters - 1)];
            if (LinkAs(name)) {
                name_ = name;
                return true;
            }
            if (errno != EEXIST) return false;
        }
        return false;
    }

    std::string directory_;
    std::string name_;
    int fd_ = -1;
};

void SyncDirectory(const std::string& directory) {
    const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// What the save found under the name.
struct Target {
    std::string path;  // the name the symbolic links lead to
    bool existed = false;
    struct stat st {};
};

// Follows the links and refuses what cannot be saved over; false with the
// message.
bool Examine(const std::string& path, Target& target, std::string& error) {
    const std::string shown = ShowPath(path);
    int code = 0;
    if (!ResolveLinks(path, target.path, code)) {
        error = Failure{shown, true}.Untouched(SystemErrorText(code));
        return false;
    }
    target.existed = ::stat(target.path.c_str(), &target.st) == 0;
    if (target.existed && !S_ISREG(target.st.st_mode)) {
        error =
            Arg(Tr("Files", "%1保存しません。"), {NotARegularFileText(path, target.st.st_mode)});
        return false;
    }
    if (target.existed && !MayWrite(target.path, target.st, code)) {
        error = Failure{shown, true}.Untouched((target.st.st_mode & 0222) == 0
                                                   ? Tr("Files", "読み取り専用のファイルです")
                                                   : SystemErrorText(code));
        return false;
    }
    return true;
}

// Rewrites the existing file itself. It must still be the file examined, and
// a regular one: the name may have been given to something else meanwhile.
bool WriteInPlace(const Target& target, std::string_view contents, const SaveOptions& options,
                  const Failure& failure, std::string& error) {
    const int fd =
        ::open(target.path.c_str(), O_WRONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW);
    if (fd < 0) {
        error = failure.Untouched(SystemErrorText(errno));
        return false;
    }
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_dev != target.st.st_dev ||
        st.st_ino != target.st.st_ino) {
        ::close(fd);
        error = failure.Untouched(Tr("Files", "保存の途中で別のファイルに置き換わりました"));
        return false;
    }
    std::string padded;
    const auto oldSize = static_cast<std::size_t>(st.st_size);
    if (options.padding != '\0' && contents.size() < oldSize && oldSize <= kMaxPaddedBytes) {
        padded.assign(contents);
        padded.resize(oldSize, options.padding);
    }
    AtStep(options, SaveStep::WriteInPlace);
    const bool written = WriteAllAt(fd, padded.empty() ? contents : padded, 0);
    int code = errno;
    bool done = written;
    if (done) {
        AtStep(options, SaveStep::CutInPlace);
        done = ::ftruncate(fd, static_cast<off_t>(contents.size())) == 0;
        code = errno;
    }
    if (done) {
        AtStep(options, SaveStep::SyncInPlace);
        done = ::fsync(fd) == 0;
        code = errno;
    }
    const bool closed = ::close(fd) == 0;
    if (done && closed) return true;
    error = failure.PartlyWritten(SystemErrorText(done ? errno : code));
    return false;
}

// Writes the text into a temporary file with the old file's owner, group and
// mode. Returns false with `code` set when that cannot be done; `keepable`
// goes false when the failure was in keeping the attributes, which writing in
// place avoids.
bool FillTemporary(Temporary& temporary, const struct stat* existing, std::string_view contents,
                   const SaveOptions& options, int& code, bool& keepable) {
    keepable = true;
    const int fd = temporary.fd();
    AtStep(options, SaveStep::WriteTemporary);
    if (existing != nullptr &&
        (existing->st_uid != ::geteuid() || existing->st_gid != ::getegid()) &&
        ::fchown(fd, existing->st_uid, existing->st_gid) != 0) {
        code = errno;
        keepable = false;
        return false;
    }
    // After fchown, which clears the set-user and set-group bits.
    const mode_t mode = existing != nullptr ? existing->st_mode & 07777 : NewFileMode();
    if (::fchmod(fd, mode) != 0) {
        code = errno;
        keepable = false;
        return false;
    }
    if (!WriteAll(fd, contents)) {
        code = errno;
        return false;
    }
    AtStep(options, SaveStep::SyncTemporary);
    if (::fsync(fd) != 0) {
        code = errno;
        return false;
    }
    return true;
}

}  // namespace

bool SaveFileContents(const std::string& path, std::string_view contents, std::string& error,
                      const SaveOptions& options) {
    Target target;
    if (!Examine(path, target, error)) return false;
    const bool existed = target.existed;
    const Failure failure{ShowPath(path), existed};
    const auto inPlace = [&] {
        if (options.method != nullptr) *options.method = SaveMethod::InPlace;
        return WriteInPlace(target, contents, options, failure, error);
    };
    if (existed && (target.st.st_nlink > 1 || HasAccessList(target.path))) return inPlace();

    const std::string directory = DirectoryOf(target.path);
    RemoveStaleTemporaries(directory);
    Temporary temporary(directory);
    int code = 0;
    if (!temporary.Create(options.unnamedTemporary)) {
        code = errno;
        if (existed) return inPlace();
        error = failure.Untouched(code == ENOENT ? Tr("Files", "保存先のフォルダーがありません")
                                                 : SystemErrorText(code));
        return false;
    }
    bool keepable = true;
    if (!FillTemporary(temporary, existed ? &target.st : nullptr, contents, options, code,
                       keepable)) {
        temporary.Discard();
        if (existed && !keepable) return inPlace();
        error = failure.Untouched(SystemErrorText(code));
        return false;
    }
    const bool committed = temporary.Commit(target.path, existed, options);
    code = errno;
    // The text is synced already; closing cannot lose it any more.
    temporary.Discard();
    if (!committed) {
        error = failure.Untouched(SystemErrorText(code));
        return false;
    }
    AtStep(options, SaveStep::SyncDirectory);
    SyncDirectory(directory);
    if (options.method != nullptr)
        *options.method = existed ? SaveMethod::Replaced : SaveMethod::Created;
    return true;
}

bool CheckSaveTarget(const std::string& path, std::string& error) {
    Target target;
    if (!Examine(path, target, error)) return false;
    if (target.existed) return true;
    // A new file needs a folder that takes it; the superuser passes the
    // permission check, not a read-only file system.
    const std::string directory = DirectoryOf(target.path);
    struct stat st;
    int code = 0;
    if (::stat(directory.c_str(), &st) != 0)
        code = errno;
    else if (!S_ISDIR(st.st_mode))
        code = ENOTDIR;
    else if (::faccessat(AT_FDCWD, directory.c_str(), W_OK | X_OK, AT_EACCESS) != 0)
        code = errno;
    if (code == 0) return true;
    error = Failure{ShowPath(path), false}.Untouched(
        code == ENOENT ? Tr("Files", "保存先のフォルダーがありません") : SystemErrorText(code));
    return false;
}

}  // namespace zandrik
