// Saving over whatever the user's chosen name turns out to be. The tests run
// as root in CI, where permissions do not stop a write: the cases that need a
// user the permissions apply to run in a child process that has given up
// root.
#include "game/file_save.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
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

#include "game/record_file.h"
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

    static SaveOptions Reporting(SaveMethod* method) {
        SaveOptions options;
        options.method = method;
        return options;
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
// kept, and whatever was there is still the same thing, unchanged. The check
// before a save refuses the same names with the same words.
TEST_P(RefusedSaveTest, LeavesWhatIsThereAsItWas) {
    const std::string path = PathOf("target.zdk");
    if (!GetParam().make(path)) GTEST_SKIP() << "needs root to make";
    const struct stat before = Stat(path);
    const std::string contentsBefore = S_ISREG(before.st_mode) ? Contents(path) : "";

    std::string checked;
    EXPECT_FALSE(CheckSaveTarget(path, checked));
    std::string error;
    EXPECT_FALSE(SaveFileContents(path, "1 5", error));
    EXPECT_NE(error.find(GetParam().message), std::string::npos) << error;
    EXPECT_NE(error.find(path), std::string::npos) << error;
    EXPECT_EQ(checked, error) << "the check says what the save would";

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
    const bool saved = SaveFileContents(path, "0", error, Reporting(&method));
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
    ASSERT_TRUE(SaveFileContents(path, "1 5", error, Reporting(&method))) << error;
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
    ASSERT_TRUE(SaveFileContents(path, "1 5", error, Reporting(&method))) << error;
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
            if (!SaveFileContents(path, "1 5", error, Reporting(&method))) return 1;
            return method == SaveMethod::InPlace ? 0 : 2;
        },
        true);
    ::chmod(dir_.c_str(), 0777);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(Contents(path), "1 5");
    EXPECT_EQ(Names(), std::vector<std::string>{"game.zdk"});
}

// A new file where the user may not create one: refused (by the check before
// a save as well), and the message does not claim an old file that never was.
TEST_F(FileSaveTest, NewFileInReadOnlyDirectoryIsRefusedTruthfully) {
    ASSERT_EQ(::chmod(dir_.c_str(), 0555), 0);
    const std::string path = PathOf("new.zdk");
    const int status = InChild(
        [&] {
            std::string checked;
            if (CheckSaveTarget(path, checked)) return 4;
            std::string error;
            if (SaveFileContents(path, "0", error)) return 1;
            if (error.find("ファイルは作られていません") == std::string::npos) return 2;
            if (checked != error) return 5;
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

// The check before a long piece of work: names a save could take pass, the
// others are refused with the save's words; nothing is written either way.
TEST_F(FileSaveTest, CheckBeforeSavingWritesNothing) {
    Write(PathOf("game.zdk"), "3 0 1 2");
    Write(PathOf("plain"), "x");
    const struct {
        const char* name;
        bool saveable;
        const char* message;
    } cases[] = {
        {"new.zdk", true, ""},
        {"game.zdk", true, ""},
        {"missing/new.zdk", false, "保存先のフォルダーがありません"},
        {"plain/new.zdk", false, "フォルダーでないもの"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_EQ(CheckSaveTarget(PathOf(c.name), error), c.saveable) << c.name;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.name << ": " << error;
    }
    EXPECT_EQ(Contents(PathOf("game.zdk")), "3 0 1 2");
    EXPECT_EQ(Names(), (std::vector<std::string>{"game.zdk", "plain"}));
}

// ---- Saves killed part-way --------------------------------------------------

// Which way a save goes: a new file with no name until it is complete, or one
// with a hidden name (file systems without unnamed files), over an old record
// or under a free name; or the old file rewritten in place (a hard link).
enum class SavePath { ReplaceUnnamed, ReplaceHidden, CreateUnnamed, CreateHidden, InPlace };
enum class Left { OldRecord, NewRecord, NoRecord };

struct KillCase {
    const char* name;
    SavePath path;
    SaveStep step;        // the save is killed just before it
    Left left;            // what the record's name holds afterwards
    bool hiddenFileLeft;  // a hidden file of the save beside it, until the next save
};

class KilledSaveTest : public FileSaveTest, public ::testing::WithParamInterface<KillCase> {
  protected:
    std::vector<std::string> HiddenNames() const {
        std::vector<std::string> names = Names();
        std::erase_if(names, [](const std::string& n) { return !n.starts_with("."); });
        return names;
    }
    static std::vector<CellIndex> Loaded(const std::string& path) {
        std::vector<CellIndex> moves;
        std::string error;
        EXPECT_TRUE(LoadRecordFile(path, moves, error)) << error;
        return moves;
    }
};

// Killed at any step, the save leaves a record that loads as the old game or
// the new one, never a mix; whatever hidden file it leaves goes with the next
// save, which leaves the folder with only the record.
TEST_P(KilledSaveTest, LeavesTheOldOrTheNewRecord) {
    const KillCase& c = GetParam();
    const bool unnamed = c.path == SavePath::ReplaceUnnamed || c.path == SavePath::CreateUnnamed;
    if (unnamed) {
        const int probe = ::open(dir_.c_str(), O_TMPFILE | O_WRONLY, 0600);
        if (probe < 0) GTEST_SKIP() << "no unnamed files on this file system";
        ::close(probe);
    }
    // The old game is longer than the new one: a rewrite in place must cut.
    const std::vector<CellIndex> oldGame = {21, 42, 0, 3, 16, 17, 63};
    const std::vector<CellIndex> newGame = {5, 6, 7};
    const std::string path = PathOf("game.zdk");
    std::vector<std::string> records = {"game.zdk"};
    const bool creating = c.path == SavePath::CreateUnnamed || c.path == SavePath::CreateHidden;
    if (!creating) Write(path, FormatRecord(oldGame));
    if (c.path == SavePath::InPlace) {
        ASSERT_EQ(::link(path.c_str(), PathOf("same-game.zdk").c_str()), 0);
        records.push_back("same-game.zdk");
    }

    SaveOptions options;
    options.unnamedTemporary = unnamed;
    const int status = InChild(
        [&] {
            options.atStep = [&](SaveStep step) {
                if (step == c.step) ::raise(SIGKILL);
            };
            std::string error;
            SaveRecordFile(path, newGame, error, options);
            return 0;
        },
        false);
    ASSERT_EQ(status, 128 + SIGKILL) << "the save never reached that step";

    switch (c.left) {
        case Left::OldRecord:
            EXPECT_EQ(Loaded(path), oldGame);
            break;
        case Left::NewRecord:
            EXPECT_EQ(Loaded(path), newGame);
            break;
        case Left::NoRecord:
            EXPECT_FALSE(fs::exists(path));
            break;
    }
    EXPECT_EQ(HiddenNames().size(), c.hiddenFileLeft ? 1u : 0u);

    std::string error;
    ASSERT_TRUE(SaveRecordFile(path, newGame, error, options)) << error;
    EXPECT_EQ(Loaded(path), newGame);
    EXPECT_EQ(Contents(path), "3 5 6 7");
    if (creating) records = {"game.zdk"};
    std::sort(records.begin(), records.end());
    EXPECT_EQ(Names(), records);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, KilledSaveTest,
    ::testing::Values(
        KillCase{"ReplaceUnnamedWrite", SavePath::ReplaceUnnamed, SaveStep::WriteTemporary,
                 Left::OldRecord, false},
        KillCase{"ReplaceUnnamedSync", SavePath::ReplaceUnnamed, SaveStep::SyncTemporary,
                 Left::OldRecord, false},
        KillCase{"ReplaceUnnamedName", SavePath::ReplaceUnnamed, SaveStep::NameTemporary,
                 Left::OldRecord, false},
        KillCase{"ReplaceUnnamedRename", SavePath::ReplaceUnnamed, SaveStep::Rename,
                 Left::OldRecord, true},
        KillCase{"ReplaceUnnamedSyncDirectory", SavePath::ReplaceUnnamed, SaveStep::SyncDirectory,
                 Left::NewRecord, false},
        KillCase{"ReplaceHiddenWrite", SavePath::ReplaceHidden, SaveStep::WriteTemporary,
                 Left::OldRecord, true},
        KillCase{"ReplaceHiddenSync", SavePath::ReplaceHidden, SaveStep::SyncTemporary,
                 Left::OldRecord, true},
        KillCase{"ReplaceHiddenRename", SavePath::ReplaceHidden, SaveStep::Rename, Left::OldRecord,
                 true},
        KillCase{"ReplaceHiddenSyncDirectory", SavePath::ReplaceHidden, SaveStep::SyncDirectory,
                 Left::NewRecord, false},
        KillCase{"CreateUnnamedWrite", SavePath::CreateUnnamed, SaveStep::WriteTemporary,
                 Left::NoRecord, false},
        KillCase{"CreateUnnamedSync", SavePath::CreateUnnamed, SaveStep::SyncTemporary,
                 Left::NoRecord, false},
        KillCase{"CreateUnnamedName", SavePath::CreateUnnamed, SaveStep::NameTemporary,
                 Left::NoRecord, false},
        KillCase{"CreateUnnamedSyncDirectory", SavePath::CreateUnnamed, SaveStep::SyncDirectory,
                 Left::NewRecord, false},
        KillCase{"CreateHiddenWrite", SavePath::CreateHidden, SaveStep::WriteTemporary,
                 Left::NoRecord, true},
        KillCase{"CreateHiddenSync", SavePath::CreateHidden, SaveStep::SyncTemporary,
                 Left::NoRecord, true},
        KillCase{"CreateHiddenRename", SavePath::CreateHidden, SaveStep::Rename, Left::NoRecord,
                 true},
        KillCase{"InPlaceWrite", SavePath::InPlace, SaveStep::WriteInPlace, Left::OldRecord, false},
        KillCase{"InPlaceCut", SavePath::InPlace, SaveStep::CutInPlace, Left::NewRecord, false},
        KillCase{"InPlaceSync", SavePath::InPlace, SaveStep::SyncInPlace, Left::NewRecord, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The next save removes the hidden files that killed saves left, and nothing
// else: not one that a save in progress holds, nor a file of the user's that
// only looks alike.
TEST_F(FileSaveTest, NextSaveRemovesOnlyWhatKilledSavesLeft) {
    for (const char* name : {".zdkAb12Cd", ".zdkq7", ".zdk-ab12c", ".zdkab12cde", "notes.zdk"})
        Write(PathOf(name), "x");
    Write(PathOf(".zdkInUse1"), "x");
    const int held = ::open(PathOf(".zdkInUse1").c_str(), O_RDONLY);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    const std::string path = PathOf("game.zdk");
    Write(path, "3 0 1 2");

    std::string error;
    ASSERT_TRUE(SaveFileContents(path, "1 5", error)) << error;
    ::close(held);
    EXPECT_EQ(Names(), (std::vector<std::string>{".zdk-ab12c", ".zdkInUse1", ".zdkab12cde",
                                                 ".zdkq7", "game.zdk", "notes.zdk"}));
}

// A save in progress keeps its hidden file while another save in the same
// folder clears away what killed saves left.
TEST_F(FileSaveTest, SaveInProgressKeepsItsHiddenFile) {
    const std::string path = PathOf("game.zdk");
    Write(path, "3 0 1 2");
    SaveOptions options;
    options.unnamedTemporary = false;
    std::string otherError;
    bool otherSaved = false;
    options.atStep = [&](SaveStep step) {
        if (step == SaveStep::Rename)
            otherSaved = SaveFileContents(PathOf("other.zdk"), "0", otherError);
    };
    std::string error;
    ASSERT_TRUE(SaveFileContents(path, "1 5", error, options)) << error;
    EXPECT_TRUE(otherSaved) << otherError;
    EXPECT_EQ(Contents(path), "1 5");
    EXPECT_EQ(Names(), (std::vector<std::string>{"game.zdk", "other.zdk"}));
}

}  // namespace
}  // namespace zandrik
