#include "game/file_save.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <random>

#include "game/message_text.h"
#include "game/text_file.h"
#include "game/write_all.h"

namespace zandrik {
namespace {

constexpr int kMaxLinkHops = 40;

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
        return "ファイル「" + shownPath + "」に保存できません（" + reason + "）。" +
               (existed ? "元のファイルはそのままです。" : "ファイルは作られていません。");
    }
    std::string PartlyWritten(const std::string& reason) const {
        return "ファイル「" + shownPath + "」に保存できません（" + reason +
               "）。元のファイルは途中まで書き換わっているかもしれません。";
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

// A file in the directory to become the new contents. Where the system
// allows, it has no name until it is complete, so a save stopped at any point
// leaves nothing behind; otherwise a short hidden name that cannot run past
// the file-name limit whatever the target's name is.
class Temporary {
  public:
    explicit Temporary(std::string directory) : directory_(std::move(directory)) {}
    ~Temporary() { Discard(); }
    Temporary(const Temporary&) = delete;
    Temporary& operator=(const Temporary&) = delete;

    bool Create() {
        if (::access("/proc/self/fd", X_OK) == 0) {
            fd_ = ::open(directory_.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
            if (fd_ >= 0) return true;
        }
        name_ = directory_ + "/.zdkXXXXXX";
        fd_ = ::mkostemp(name_.data(), O_CLOEXEC);
        if (fd_ < 0) name_.clear();
        return fd_ >= 0;
    }

    int fd() const { return fd_; }

    // Gives the file the name `target`, replacing what is there. An unnamed
    // file is first linked under a hidden name of its own through its open
    // descriptor, since a rename needs a name.
    bool Commit(const std::string& target, int unnamedFd) {
        if (name_.empty() && !Link(unnamedFd)) return false;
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
    bool Link(int fd) {
        const std::string source = "/proc/self/fd/" + std::to_string(fd);
        std::random_device device;
        static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
        for (int attempt = 0; attempt < 100; ++attempt) {
            std::string name = directory_ + "/.zdk";
            for (int i = 0; i < 6; ++i) name += kLetters[device() % (sizeof kLetters - 1)];
            if (::linkat(AT_FDCWD, source.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) ==
                0) {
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

// Rewrites the existing file itself. It must still be the file examined, and
// a regular one: the name may have been given to something else meanwhile.
bool WriteInPlace(const std::string& target, const struct stat& examined, std::string_view contents,
                  const Failure& failure, std::string& error) {
    const int fd =
        ::open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW);
    if (fd < 0) {
        error = failure.Untouched(SystemErrorText(errno));
        return false;
    }
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_dev != examined.st_dev ||
        st.st_ino != examined.st_ino) {
        ::close(fd);
        error = failure.Untouched("保存の途中で別のファイルに置き換わりました");
        return false;
    }
    const bool written = WriteAllAt(fd, contents, 0);
    const int writeCode = errno;
    const bool done =
        written && ::ftruncate(fd, static_cast<off_t>(contents.size())) == 0 && ::fsync(fd) == 0;
    const int code = written ? errno : writeCode;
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
                   int& code, bool& keepable) {
    keepable = true;
    const int fd = temporary.fd();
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
    if (!WriteAll(fd, contents) || ::fsync(fd) != 0) {
        code = errno;
        return false;
    }
    return true;
}

}  // namespace

bool SaveFileContents(const std::string& path, std::string_view contents, std::string& error,
                      SaveMethod* method, const std::function<void()>& beforeCommit) {
    const std::string shown = ShowPath(path);
    int code = 0;
    std::string target;
    if (!ResolveLinks(path, target, code)) {
        error = Failure{shown, true}.Untouched(SystemErrorText(code));
        return false;
    }
    struct stat st;
    const bool existed = ::stat(target.c_str(), &st) == 0;
    const Failure failure{shown, existed};
    if (existed && !S_ISREG(st.st_mode)) {
        error = NotARegularFileText(path, st.st_mode) + "保存しません。";
        return false;
    }
    if (existed && !MayWrite(target, st, code)) {
        error = failure.Untouched((st.st_mode & 0222) == 0 ? "読み取り専用のファイルです"
                                                           : SystemErrorText(code));
        return false;
    }
    const auto inPlace = [&] {
        if (method != nullptr) *method = SaveMethod::InPlace;
        if (beforeCommit) beforeCommit();
        return WriteInPlace(target, st, contents, failure, error);
    };
    if (existed && (st.st_nlink > 1 || HasAccessList(target))) return inPlace();

    const std::string directory = DirectoryOf(target);
    Temporary temporary(directory);
    if (!temporary.Create()) {
        code = errno;
        if (existed) return inPlace();
        error = failure.Untouched(code == ENOENT ? "保存先のフォルダーがありません"
                                                 : SystemErrorText(code));
        return false;
    }
    bool keepable = true;
    if (!FillTemporary(temporary, existed ? &st : nullptr, contents, code, keepable)) {
        temporary.Discard();
        if (existed && !keepable) return inPlace();
        error = failure.Untouched(SystemErrorText(code));
        return false;
    }
    if (beforeCommit) beforeCommit();
    const bool committed = temporary.Commit(target, temporary.fd());
    code = errno;
    // The text is synced already; closing cannot lose it any more.
    temporary.Discard();
    if (!committed) {
        error = failure.Untouched(SystemErrorText(code));
        return false;
    }
    SyncDirectory(directory);
    if (method != nullptr) *method = existed ? SaveMethod::Replaced : SaveMethod::Created;
    return true;
}

}  // namespace zandrik
