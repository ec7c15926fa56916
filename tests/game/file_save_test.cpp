// Saving over whatever the user's chosen name turns out to be. The tests run
// as root in CI, where permissions do not stop a write: the cases that need a
// user the permissions apply to run in a child process that has given up
// root.
#include "game/file_save.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "scratch_dir.h"

namespace zandrik {
namespace {

namespace fs = std::filesystem;

constexpr uid_t kNobody = 65534;

class FileSaveTest : public ScratchDirTest {
  protected:
    FileSaveTest() : ScratchDirTest("zandrik_save_") {}

    // The names in the directory, hidden ones included.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir_))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    static struct stat Stat(const std::string& path) {
        struct stat st {};
        ::lstat(path.c_str(), &st);
        return st;
    }

    // Runs `body` in a child process; its exit status is the result. With
    // `asNobody`, the child first gives up root, so that permissions apply.
    static int InChild(const std::function<int()>& body, bool asNobody) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            if (asNobody && ::geteuid() == 0 && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0))
                ::_exit(100);
            ::_exit(body());
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
};

// ---- Names that are refused -------------------------------------------------

struct RefusedCase {
    const char* name;
    // Makes the thing at `path`; false to skip the case here.
    std::function<bool(const std::string& path)> make;
    const char* message;  // a part of the message
};

class RefusedSaveTest : public FileSaveTest, public ::testing::WithParamInterface<RefusedCase> {};

// Refused at once, with the message saying why and that the old file is
// kept, and whatever was there is still the same thing, unchanged.
TEST_P(RefusedSaveTest, LeavesWhatIsThereAsItWas) {
    const std::string path = PathOf("target.zdk");
    if (!GetParam().make(path)) GTEST_SKIP() << "needs root to make";
    const struct stat before = Stat(path);
    const std::string contentsBefore = S_ISREG(before.st_mode) ? Contents(path) : "";

    std::string error;
    EXPECT_FALSE(SaveFileContents(path, "1 5", error));
    EXPECT_NE(error.find(GetParam().message), std::string::npos) << error;
    EXPECT_NE(error.find(path), std::string::npos) << error;

    const struct stat after = Stat(path);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mode, before.st_mode);
    EXPECT_EQ(after.st_rdev, before.st_rdev);
    if (S_ISREG(after.st_mode)) {
        EXPECT_EQ(Contents(path), contentsBefore);
    }
    EXPECT_EQ(Names(), std::vector<std::string>{"target.zdk"});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedSaveTest,
    ::testing::Values(
        RefusedCase{"ReadOnlyFile",
                    [](const std::string& p) {
                        std::ofstream(p) << "3 0 1 2";
                        return ::chmod(p.c_str(), 0444) == 0;
                    },
                    "読み取り専用"},
        RefusedCase{"NamedPipe",
                    [](const std::string& p) { return ::mkfifo(p.c_str(), 0666) == 0; },
                    "名前付きパイプ"},
        RefusedCase{"DeviceNode",
                    [](const std::string& p) {
                        // The same device as /dev/null: replacing it with a
                        // file would break every program that writes there.
                        return ::mknod(p.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;
                    },
                    "デバイス"},
        RefusedCase{"Socket",
                    [](const std::string& p) {
                        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
                        sockaddr_un address{};
                        address.sun_family = AF_UNIX;
                        if (p.size() >= sizeof address.sun_path) return false;
                        std::copy(p.begin(), p.end(), address.sun_path);
                        const bool bound =
                            ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
                        ::close(fd);
                        return bound;
                    },
                    "ソケット"},
        RefusedCase{"Directory", [](const std::string& p) { return fs::create_directory(p); },
                    "フォルダー"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Names that are saved ---------------------------------------------------

TEST_F(FileSaveTest, NewFileGetsTheUsualModeAndNothingElseIsLeft) {
    const std::string path = PathOf("new.zdk");
    const mode_t mask = ::umask(022);
    std::string error;
    SaveMethod method{};
    const bool saved = SaveFileContents(path, "0", error, &method);
    ::umask(mask);
    ASSERT_TRUE(saved) << error;
    EXPECT_EQ(method, SaveMethod::Created);
    EXPECT_EQ(Contents(path), "0");
    EXPECT_EQ(Stat(path).st_mode & 07777, 0644u);
    EXPECT_EQ(Names(), std::vector<std::string>{"new.zdk"});
}

TEST_F(FileSaveTest, ReplacingKeepsModeAndNothingElseIsLeft) {
    const std::string path = PathOf("game.zdk");
    Write(path, "3 0 1 2 and more text than the new record");
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    std::string error;
    SaveMethod method{};
    ASSERT_TRUE(SaveFileContents(path, "1 5", error, &method)) << error;
    EXPECT_EQ(method, SaveMethod::Replaced);
    EXPECT_EQ(Contents(path), "1 5");
    EXPECT_EQ(Stat(path).st_mode & 07777, 0640u);
    EXPECT_EQ(Names(), std::vector<std::string>{"game.zdk"});
}

// Another user's file stays theirs: as root the new file is given the owner
// and group; without root, where that cannot be done, the file is written in
// place (see WritableFileInReadOnlyDirectory for the unprivileged side).
TEST_F(FileSaveTest, AnotherUsersFileKeepsItsOwnerGroupAndMode) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to give a file away";
    const std::string path = PathOf("theirs.zdk");
    Write(path, "0");
    ASSERT_EQ(::chown(path.c_str(), kNobody, kNobody), 0);
    ASSERT_EQ(::chmod(path.c_str(), 0604), 0);
    std::string error;
    ASSERT_TRUE(SaveFileContents(path, "2 5 6", error)) << error;
    const struct stat st = Stat(path);
    EXPECT_EQ(st.st_uid, kNobody);
    EXPECT_EQ(st.st_gid, kNobody);
    EXPECT_EQ(st.st_mode & 07777, 0604u);
    EXPECT_EQ(Contents(path), "2 5 6");
}

// A hard link is not split: the file itself is rewritten, so every name of it
// shows the new record, and a longer old text is cut to the new length.
TEST_F(FileSaveTest, HardLinkedFileIsWrittenInPlace) {
    const std::string path = PathOf("game.zdk");
    const std::string other = PathOf("other-name.zdk");
    Write(path, "5 0 1 2 3 16");
    ASSERT_EQ(::link(path.c_str(), other.c_str()), 0);
    const ino_t inode = Stat(path).st_ino;
    std::string error;
    SaveMethod method{};
    ASSERT_TRUE(SaveFileContents(path, "1 5", error, &method)) << error;
    EXPECT_EQ(method, SaveMethod::InPlace);
    EXPECT_EQ(Contents(path), "1 5");
    EXPECT_EQ(Contents(other), "1 5");
    EXPECT_EQ(Stat(path).st_ino, inode);
    EXPECT_EQ(Stat(path).st_nlink, 2u);
}

TEST_F(FileSaveTest, SymbolicLinkStaysAndItsTargetGetsTheText) {
    fs::create_directory(dir_ / "real");
    const std::string target = PathOf("real/game.zdk");
    const std::string link = PathOf("link.zdk");
    Write(target, "0");
    fs::create_symlink("real/game.zdk", link);  // relative, as users make them
    std::string error;
    ASSERT_TRUE(SaveFileContents(link, "1 9", error)) << error;
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(Contents(target), "1 9");
    // A link to a name that does not exist yet makes that file.
    const std::string dangling = PathOf("dangling.zdk");
    fs::create_symlink("real/new.zdk", dangling);
    ASSERT_TRUE(SaveFileContents(dangling, "0", error)) << error;
    EXPECT_TRUE(fs::is_symlink(dangling));
    EXPECT_EQ(Contents(PathOf("real/new.zdk")), "0");
}

// The directory cannot take a new file, the file itself is writable: it is
// written in place rather than refused. Run by a user the permissions apply
// to.
TEST_F(FileSaveTest, WritableFileInReadOnlyDirectoryIsWrittenInPlace) {
    const std::string path = PathOf("game.zdk");
    Write(path, "3 0 1 2");
    ASSERT_EQ(::chmod(path.c_str(), 0666), 0);
    ASSERT_EQ(::chmod(dir_.c_str(), 0555), 0);
    const int status = InChild(
        [&] {
            std::string error;
            SaveMethod method{};
            if (!SaveFileContents(path, "1 5", error, &method)) return 1;
            return method == SaveMethod::InPlace ? 0 : 2;
        },
        true);
    ::chmod(dir_.c_str(), 0777);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(Contents(path), "1 5");
    EXPECT_EQ(Names(), std::vector<std::string>{"game.zdk"});
}

// A new file where the user may not create one: refused, and the message does
// not claim an old file that never was.
TEST_F(FileSaveTest, NewFileInReadOnlyDirectoryIsRefusedTruthfully) {
    ASSERT_EQ(::chmod(dir_.c_str(), 0555), 0);
    const std::string path = PathOf("new.zdk");
    const int status = InChild(
        [&] {
            std::string error;
            if (SaveFileContents(path, "0", error)) return 1;
            if (error.find("ファイルは作られていません") == std::string::npos) return 2;
            return error.find("元のファイル") == std::string::npos ? 0 : 3;
        },
        true);
    ::chmod(dir_.c_str(), 0777);
    EXPECT_EQ(status, 0);
    EXPECT_FALSE(fs::exists(path));
}

// The longest name the file system takes: the temporary file's name is short
// whatever the target's is.
TEST_F(FileSaveTest, NameOfTheFullLengthCanBeSaved) {
    const std::string name = std::string(246, 'g') + ".zdk";  // 250 characters
    const std::string path = PathOf(name);
    std::string error;
    ASSERT_TRUE(SaveFileContents(path, "0", error)) << error;
    ASSERT_TRUE(SaveFileContents(path, "1 5", error)) << error;
    EXPECT_EQ(Contents(path), "1 5");
    EXPECT_EQ(Names(), std::vector<std::string>{name});
}

// A save killed after writing its text and before taking the name: the old
// file is whole and nothing visible is left beside it.
TEST_F(FileSaveTest, SaveKilledBeforeTheRenameLeavesTheOldFileAndNoVisibleTrace) {
    const std::string path = PathOf("game.zdk");
    Write(path, "3 0 1 2");
    const int status = InChild(
        [&] {
            std::string error;
            SaveFileContents(path, "1 5", error, nullptr, [] { ::raise(SIGKILL); });
            return 0;
        },
        false);
    EXPECT_EQ(status, 128 + SIGKILL);
    EXPECT_EQ(Contents(path), "3 0 1 2");
    for (const std::string& name : Names())
        EXPECT_TRUE(name == "game.zdk" || name.starts_with(".")) << name;
    // Where the system makes files without a name, not even a hidden one is left.
    const int unnamed = ::open(dir_.c_str(), O_TMPFILE | O_WRONLY, 0600);
    if (unnamed >= 0) {
        ::close(unnamed);
        EXPECT_EQ(Names(), std::vector<std::string>{"game.zdk"});
    }
}

}  // namespace
}  // namespace zandrik
