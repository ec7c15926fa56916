// zandrik-think as a user runs it: the real binary, its stdout, stderr and
// exit status.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

// What one run of the command left behind. `status` stays -1 unless the process ended through a
// normal exit, so a crash can't be taken for one of the exit codes the tests expect.
struct Result {
    int status = -1;
    std::string out;
    std::string err;
};

// Wraps an argument in single quotes, within which the shell expands nothing. A single quote can't
// stand inside such a string, so each one closes the string, adds an escaped quote and opens the
// string again: it's becomes 'it'\''s'. An empty argument becomes '', which keeps it on the
// command line; the tests that pass an empty --moves list depend on that.
std::string Quote(const std::string& arg) {
    std::string q = "'";
    for (char c : arg) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// Returns the file's bytes unchanged. A file that can't be opened gives the same empty string as
// an empty file, so a test that finds "" can't tell the two apart.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Gives each test a directory of its own, in which Run leaves the captured output and the tests
// put their input files. The parameterised suites below derive from it to share Run, WriteFile and
// the cleanup.
class ThinkCommandTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The directory name comes from the suite and the test, so that tests running side by side
        // don't overwrite each other's files. Parameterised tests have slashes in both names
        // ("Cases/BadInputTest"), which would otherwise make nested directories.
        std::string name = std::string("think_") + info->test_suite_name() + "_" + info->name();
        for (char& c : name)
            if (c == '/') c = '_';
        dir_ = fs::path(::testing::TempDir()) / name;
        // A run that was killed never reached TearDown, so what it left is cleared before the
        // directory is made again.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // `environment`: assignments put before the command, "LC_ALL=C" say.
    Result Run(const std::vector<std::string>& args, const std::string& environment = "") const {
        // `environment` goes in unquoted, because the shell must see it as assignments; the
        // program and its arguments are quoted, so they arrive exactly as given.
        std::string command = environment + " " + Quote(ZANDRIK_THINK);
        for (const auto& a : args) command += " " + Quote(a);
        // Both captures have fixed names, so the next Run in the same test overwrites them. That
        // is why the Result holds the contents and not the paths.
        command += " >" + Quote((dir_ / "out").string()) + " 2>" + Quote((dir_ / "err").string());
        Result r;
        const int raw = std::system(command.c_str());
        // The exit code is meaningful only after a normal exit. It also covers std::system failing
        // with -1, which doesn't count as a normal exit and so gives status -1.
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        r.out = ReadAll(dir_ / "out");
        r.err = ReadAll(dir_ / "err");
        return r;
    }

    // Writes `text` into the test's directory and returns the full path, ready to be an argument.
    // The stream is a temporary, so it's flushed and closed at the end of its statement, before a
    // child process can read the file.
    std::string WriteFile(const std::string& name, const std::string& text) const {
        const fs::path p = dir_ / name;
        std::ofstream(p, std::ios::binary) << text;
        return p.string();
    }

    fs::path dir_;
};

// The thinking time varies from run to run; everything else must not.
std::string ReplaceBetween(std::string text, const std::string& open, const std::string& close,
                           const std::string& with) {
    // Replaces what lies between each `open` and the next `close` and keeps both markers: "TIME_US
    // 123\n" becomes "TIME_US N\n". The search resumes at the start of the replacement, so `with`
    // must not contain `open`, or the loop would find it again and not end. An `open` without a
    // `close` after it leaves the rest as it was.
    for (std::size_t at = text.find(open); at != std::string::npos; at = text.find(open, at)) {
        at += open.size();
        const std::size_t end = text.find(close, at);
        if (end == std::string::npos) break;
        text.replace(at, end - at, with);
    }
    return text;
}

// Masks both places where a duration appears: the seconds in the Japanese commentary and the
// microseconds of the --times line. Text with neither comes back unchanged, so it can be applied
// to any output before comparing.
std::string WithoutTimes(const std::string& text) {
    return ReplaceBetween(ReplaceBetween(text, "考慮時間＝", "秒", "T"), "TIME_US ", "\n", "N");
}

TEST_F(ThinkCommandTest, Level3ExampleWithTraceAndTies) {
    const Result r =
        Run({"--level", "3", "--debug", "--seed", "1", "--ties", "--moves", "34,18,7,4,33,59,45"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    const std::string expected =
        "\n----- 思考ルーチン開始(8) ------\n"
        "「３追い」をチェックします。\nありません。\n"
        "相手の「３追い」をチェックします。\nあります。\n"
        "阻止手順： 1.(0,0,2)=0\n* 2.(3,0,2)=0\n* 3.(1,1,2)=0\n* 4.(1,2,2)=0\n*\n"
        "阻止します：* 0:(0,0,2)=-36\n* 1:(3,0,2)=-29\n* 2:(1,1,2)=-17\n* 3:(1,2,2)=-17\n\n";
    // rfind with position 0 can match only at the start, so this is a "starts with" check. It has
    // to be an ASSERT, since the substr below cuts the output at expected.size().
    ASSERT_EQ(r.out.rfind(expected, 0), 0u) << r.out;
    const std::string tail = WithoutTimes(r.out.substr(expected.size()));
    // Two answers are accepted because two cells tie at -17 and the seed picks between them. A
    // cell's number is x + 4y + 16z: (1,1,2) is 1 + 4 + 32 = 37 and (1,2,2) is 1 + 8 + 32 = 41,
    // the two cells on the TIES line.
    EXPECT_TRUE(tail == "(1,1,2)に打ちます。考慮時間＝T秒\nTIES -17 37 41\n" ||
                tail == "(1,2,2)に打ちます。考慮時間＝T秒\nTIES -17 37 41\n")
        << tail;
}

TEST_F(ThinkCommandTest, EmptyBoardAtEachLevel) {
    for (const char* level : {"1", "2", "3"}) {
        // The empty list is a position in its own right, the empty board, and differs from giving
        // no position at all, which is refused.
        const Result r = Run({"--level", level, "--ties", "--seed", "3", "--moves", ""});
        ASSERT_EQ(r.status, 0) << r.err;
        // The commentary must show 64 stars, one for each cell of the 4x4x4 board, followed at
        // once by the move line. The check stops at its opening bracket, because which of the tied
        // cells is played depends on the seed.
        EXPECT_NE(r.out.find("標準：" + std::string(64, '*') + "\n("), std::string::npos);
        // The sixteen tied cells are the eight corners and the eight inner cells of the cube: 63
        // is (3,3,3) and 21 is (1,1,1), by 1 + 4 + 16.
        EXPECT_NE(r.out.find("\nTIES 7 0 3 12 15 21 22 25 26 37 38 41 42 48 51 60 63\n"),
                  std::string::npos)
            << r.out;
    }
}

TEST_F(ThinkCommandTest, SingleMoveStepsPrintADashedTieLine) {
    // Moves alternate, so the first player holds 0, 1 and 2, the second 16, 17 and 32, and the
    // first is to move. Cell 3 completes the row. The 7 in the heading is the number of the move
    // being chosen, one more than the six given.
    const Result win = Run({"--level", "1", "--ties", "--moves", "0,16,1,17,2,32"});
    ASSERT_EQ(win.status, 0) << win.err;
    EXPECT_EQ(WithoutTimes(win.out),
              "\n----- 思考ルーチン開始(7) ------\n３がありました。私の勝です。\n"
              "(3,0,0)に打ちます。考慮時間＝T秒\nTIES - 3\n");
    // With five moves it's the second player's turn, and the same cell 3 now has to be blocked.
    // The spaces in the list check that blanks around the numbers are accepted. The move is
    // forced, so the tie line has a dash where a score would stand.
    const Result block = Run({"--level", "2", "--ties", "--moves", " 0, 16 ,1,17,2 "});
    ASSERT_EQ(block.status, 0) << block.err;
    EXPECT_EQ(WithoutTimes(block.out),
              "\n----- 思考ルーチン開始(6) ------\n相手の３をとめます。\n"
              "(3,0,0)に打ちます。考慮時間＝T秒\nTIES - 3\n");
}

TEST_F(ThinkCommandTest, LevelFourReportsTheVerdictAndTheStep) {
    // The second player holds 16, 17 and 18 and is to move, so 19, which is 3 + 0 + 16 or (3,0,1),
    // wins at once. That is the "1 more move" of the verdict.
    const Result r = Run({"--level", "4", "--ties", "--moves", "0,16,1,17,5,18,63"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(WithoutTimes(r.out),
              "\n----- 思考ルーチン開始(8) ------\n「完全読み」をチェックします。\n"
              "後手必勝（あと1手）です。\n勝ち手順を発見しました。\n"
              "(3,0,1)に打ちます。考慮時間＝T秒\nTIES - 19\n");
}

TEST_F(ThinkCommandTest, TimesLineComesLast) {
    // Uses the --option=value form, where the other tests mostly give the value as a separate
    // argument.
    const Result r = Run({"--level=1", "--times", "--ties", "--moves=0,1"});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::size_t ties = r.out.rfind("\nTIES ");
    const std::size_t times = r.out.rfind("\nTIME_US ");
    ASSERT_NE(ties, std::string::npos) << r.out;
    ASSERT_NE(times, std::string::npos) << r.out;
    EXPECT_LT(ties, times);
    // "\nTIME_US " is nine characters long, so `micros` begins at the first digit and runs to the
    // end of the output.
    const std::string micros = r.out.substr(times + 9);
    ASSERT_GE(micros.size(), 2u);
    // The first character that isn't a digit must be the last one of all, the newline. This proves
    // both that the number is whole and that nothing follows the line; the size check before it
    // ensures at least one digit.
    EXPECT_EQ(micros.find_first_not_of("0123456789"), micros.size() - 1) << micros;
    EXPECT_EQ(micros.back(), '\n');
}

TEST_F(ThinkCommandTest, PositionsFilePrintsWhatEachMovesListPrints) {
    const std::vector<std::string> lists = {"", "0,1", "34,18,7,4,33,59,45", "0,16,1,17,2"};
    // The empty board cannot stand on a line of its own: blank lines are skipped.
    const std::string file =
        WriteFile("positions.txt", "0,1\n\n34,18,7,4,33,59,45\r\n  \n0,16,1,17,2");
    std::string expected;
    // Starts at 1 to leave out the empty list. Every position is run by itself with the same seed,
    // and the outputs are joined in file order. They equal the single run over the file only if
    // each position is treated as if it came first, random choices included.
    for (std::size_t i = 1; i < lists.size(); ++i) {
        const Result r =
            Run({"--level", "3", "--ties", "--debug", "--seed", "9", "--moves", lists[i]});
        ASSERT_EQ(r.status, 0) << r.err;
        expected += r.out;
    }
    const Result all =
        Run({"--level", "3", "--ties", "--debug", "--seed", "9", "--positions", file});
    ASSERT_EQ(all.status, 0) << all.err;
    EXPECT_EQ(WithoutTimes(all.out), WithoutTimes(expected));
}

TEST_F(ThinkCommandTest, RecordFilePlaysItsWholeRecord) {
    // Laid out over several lines, as the game's reader allows.
    const std::string file = WriteFile("game.zdk", "7 34 18 7\n4 33 59 45");
    const Result fromFile = Run({"--level", "3", "--ties", "--seed", "4", file});
    ASSERT_EQ(fromFile.status, 0) << fromFile.err;
    // Uses the same seed as the run on the file, so that the choice between the tied cells 37 and
    // 41 comes out alike in both.
    const Result fromMoves =
        Run({"--level", "3", "--ties", "--seed", "4", "--moves", "34,18,7,4,33,59,45"});
    EXPECT_EQ(WithoutTimes(fromFile.out), WithoutTimes(fromMoves.out));
    EXPECT_NE(fromFile.out.find("TIES -17 37 41\n"), std::string::npos);
}

TEST_F(ThinkCommandTest, HelpListsEveryOption) {
    const Result r = Run({"--help"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    // The newline and two spaces before the name tie the match to the start of an entry, so an
    // option that is merely mentioned in another one's description doesn't count.
    for (const char* option : {"--level", "--debug", "--seed", "--ties", "--times", "--moves",
                               "--positions", "FILE", "--help", "--version", "--lang"})
        EXPECT_NE(r.out.find(std::string("\n  ") + option), std::string::npos) << option;
}

// --version wins over a command line that could not run, but is a flag: a
// value is bad input.
TEST_F(ThinkCommandTest, VersionNamesTheBuild) {
    // The second command line has no level and names cell 64, one past the last, yet must still
    // print the version and succeed. The first element spells out its type so that the type of the
    // whole list can be deduced.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--version"}, {"--moves", "0,64", "--version"}}) {
        const Result r = Run(args);
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(r.out, "zandrik-think (Zandrik) " ZANDRIK_VERSION "\n");
    }
    // A flag with a value ends with status 2 and leaves stdout empty, so a script reading the
    // version can't mistake the error for one.
    const Result r = Run({"--version=1"});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
}

// One refused command line. `name` becomes part of the test's name, so it must be unique in the
// table and made of letters and digits.
struct BadInput {
    const char* name;
    std::vector<std::string> args;
    const char* message;  // a part of the stderr line
};

class BadInputTest : public ThinkCommandTest, public ::testing::WithParamInterface<BadInput> {};

TEST_P(BadInputTest, OneLineOnStderrNothingOnStdoutStatus2) {
    // Works on a copy, since the parameter is constant and shared. The table can't hold real
    // paths, because the test's directory doesn't exist until SetUp, so the "@" names are
    // exchanged for paths here.
    std::vector<std::string> args = GetParam().args;
    // "@name" stands for a file of this test's directory.
    for (auto& a : args) {
        if (a == "@bad-line-2") a = WriteFile("p.txt", "0,1\n0,64\n");
        if (a == "@dir") a = dir_.string();
        if (a == "@missing") a = (dir_ / "missing.txt").string();
        // Announces three moves but supplies two.
        if (a == "@short.zdk") a = WriteFile("short.zdk", "3 0 1");
        // The first player's moves are 0, 1, 2 and 3, a complete row, so the record is well formed
        // but leaves nothing to think about.
        if (a == "@won.zdk") a = WriteFile("won.zdk", "7 0 16 1 17 2 18 3");
        if (a == "@words.zdk") a = WriteFile("words.zdk", "2 zero one");
        // One line of 10 MiB that begins with an escape character. It tests the limit on the
        // message's length and the escaping of control characters together.
        if (a == "@huge-bad-line") a = WriteFile("huge.txt", "\x1b" + std::string(10 << 20, 'x'));
    }
    const Result r = Run(args);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    ASSERT_FALSE(r.err.empty());
    // The first newline must be the last character, which means exactly one line, properly ended.
    // The ASSERT before it keeps size() - 1 from wrapping round on an empty string.
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
    EXPECT_NE(r.err.find(GetParam().message), std::string::npos) << r.err;
    EXPECT_LT(r.err.size(), 1000u) << "the message quotes too much";
    EXPECT_EQ(r.err.find('\x1b'), std::string::npos) << "a control character reached the terminal";
}

// Each message is a fragment that belongs to one particular complaint, so a command line refused
// for the wrong reason fails too. Moves are counted from 1: in 0,16,1,17,2,18,3,19 the seventh
// move completes the row 0 to 3, so 19 is reported as the eighth. The twenty-digit cell doesn't
// fit in 64 bits and must still be called out of range, not wrap to a valid number.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadInputTest,
    ::testing::Values(
        BadInput{"LevelZero", {"--level", "0", "--moves", ""}, "--level には 1、2、3"},
        BadInput{"LevelFive", {"--level", "5", "--moves", ""}, "（指定値「5」）"},
        BadInput{"LevelNotANumber", {"--level", "x", "--moves", ""}, "--level には"},
        BadInput{"LevelMissing", {"--moves", ""}, "--level 1～4 を指定してください"},
        BadInput{"LevelWithoutValue", {"--moves", "", "--level"}, "--level には値が必要です"},
        BadInput{"CellTooLarge", {"--level", "1", "--moves", "0,64"}, "マス 64 は範囲外です"},
        BadInput{"CellHuge", {"--level", "1", "--moves", "99999999999999999999"}, "は範囲外です"},
        BadInput{"CellNegative", {"--level", "1", "--moves", "-1"}, "「-1」はマスの番号"},
        BadInput{"CellNotANumber", {"--level", "1", "--moves", "1,a"}, "「a」はマスの番号"},
        BadInput{"EmptyEntry", {"--level", "1", "--moves", "1,,2"}, "空の項目があります"},
        BadInput{"CellTwice",
                 {"--level", "1", "--moves", "5,6,5"},
                 "3手目（マス 5）のマスには既に石があります"},
        BadInput{"MoveAfterTheEnd",
                 {"--level", "1", "--moves", "0,16,1,17,2,18,3,19"},
                 "8手目（マス 19）は勝負がついた後の手です"},
        BadInput{"GameAlreadyWon",
                 {"--level", "1", "--moves", "0,16,1,17,2,18,3"},
                 "既に勝負がついています（先手の勝ち）"},
        BadInput{"UnknownOption",
                 {"--level", "1", "--fast", "--moves", ""},
                 "不明なオプション「--fast」です"},
        BadInput{"FlagWithValue",
                 {"--level", "1", "--ties=1", "--moves", ""},
                 "--ties は値をとりません"},
        BadInput{"NoPosition", {"--level", "1"}, "どれかを指定してください"},
        BadInput{"TwoPositions", {"--level", "1", "--moves", "", "--moves", "1"}, "ひとつだけ"},
        BadInput{"BadSeed", {"--level", "1", "--seed", "-5", "--moves", ""}, "--seed には"},
        BadInput{"LangUnknown",
                 {"--lang", "fr", "--level", "1", "--moves", ""},
                 "--lang には en、ja、auto のいずれかを指定してください（指定値「fr」）"},
        BadInput{"LangEmpty", {"--lang=", "--level", "1", "--moves", ""}, "（指定値「」）"},
        BadInput{"LangWithoutValue",
                 {"--level", "1", "--moves", "", "--lang"},
                 "--lang には値が必要です"},
        // What the user typed is shown on one line, without its control
        // characters reaching the terminal.
        BadInput{"NewlineInMoves", {"--level", "1", "--moves", "1\n2"}, "「1\\n2」"},
        BadInput{"EscapeInMoves", {"--level", "1", "--moves", "\x1b[2J"}, "「\\e[2J」"},
        BadInput{"PositionsMissing",
                 {"--level", "1", "--positions", "@missing"},
                 "を開けません（ファイルがありません）"},
        BadInput{"PositionsBadLine",
                 {"--level", "1", "--positions", "@bad-line-2"},
                 "の2行目: マス 64 は範囲外です"},
        BadInput{
            "PositionsHugeBadLine", {"--level", "1", "--positions", "@huge-bad-line"}, "\\exxxx"},
        BadInput{"RecordMissing", {"--level", "1", "@missing"}, "を開けません"},
        BadInput{"RecordTooShort", {"--level", "1", "@short.zdk"}, "対局データの手が足りません"},
        BadInput{"RecordNotNumbers", {"--level", "1", "@words.zdk"}, "数ではありません"},
        BadInput{"RecordGameWon", {"--level", "1", "@won.zdk"}, "既に勝負がついています"},
        BadInput{"RecordAndMoves", {"--level", "1", "--moves", "", "@won.zdk"}, "ひとつだけ"}),
    [](const auto& info) { return info.param.name; });

// ---- Files that are no positions or record files ------------------------------

// The real binary on a name, with a watchdog and its peak memory measured.
struct BoundedRun {
    int status = -1;  // exit status; -1 when killed by the watchdog or a signal
    // The peak resident memory as wait4 reports it, which Linux gives in KiB.
    long maxRssKiB = 0;
    std::string err;
};

// How the child runs: its address space capped (in KiB, 0 for no cap), or its
// standard output a pipe whose reader has gone.
struct RunLimits {
    rlim_t addressSpaceKiB = 0;
    bool brokenPipe = false;
};

// Forks and executes the binary directly instead of going through a shell, so the process that is
// timed, measured, limited and killed is the command itself. `out` isn't used when
// limits.brokenPipe is set.
BoundedRun RunBounded(const std::vector<std::string>& args, const std::string& out,
                      const std::string& err, const RunLimits& limits = {}) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        int o = -1;
        // The pipe is made after the fork, so the child holds its only read end. Once that is
        // closed, a write fails with EPIPE or raises SIGPIPE, and death by the signal would show
        // as status -1.
        if (limits.brokenPipe) {
            int ends[2];
            // 126 here and 127 below, when execv fails, lie outside the codes the tests expect
            // from the command, so a failed setup can't pass for a result.
            if (::pipe(ends) != 0) ::_exit(126);
            ::close(ends[0]);
            o = ends[1];
        } else {
            o = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        }
        const int e = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(o, 1);
        ::dup2(e, 2);
        // The cap is set in the child, so the test process keeps its own limits, and it survives
        // the exec. setrlimit counts in bytes: 75000 KiB becomes 76,800,000.
        if (limits.addressSpaceKiB != 0) {
            const rlimit cap{limits.addressSpaceKiB * 1024, limits.addressSpaceKiB * 1024};
            if (::setrlimit(RLIMIT_AS, &cap) != 0) ::_exit(126);
        }
        // The pointers refer to strings owned by the caller's `args`, which the child's copy of
        // memory keeps alive until the exec. execv needs the closing null pointer to find the end
        // of the list.
        std::vector<char*> argv{const_cast<char*>(ZANDRIK_THINK)};
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(ZANDRIK_THINK, argv.data());
        ::_exit(127);
    }
    BoundedRun r;
    int status = 0;
    rusage usage{};
    // The watchdog allows 20 seconds, more than the 10 seconds the special path test permits, so a
    // run that is merely slow still ends by itself and shows its real status there.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // With WNOHANG, wait4 returns 0 while the child is still running and its pid once it has
    // ended. After a kill it's called again without the flag, which waits for the child to go,
    // collects it and fills `status` and `usage`.
    while (::wait4(pid, &status, WNOHANG, &usage) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(pid, SIGKILL);
            ::wait4(pid, &status, 0, &usage);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.maxRssKiB = usage.ru_maxrss;
    r.err = ReadAll(err);
    return r;
}

struct SpecialPath {
    const char* name;
    // Makes the thing in `dir` and returns its name; empty to skip the case.
    std::function<std::string(const fs::path& dir)> make;
    const char* message;
};

// Both readers (a positions file and a record file) on the same names.
class SpecialPathTest : public ThinkCommandTest,
                        public ::testing::WithParamInterface<std::tuple<SpecialPath, bool>> {};

// Refused at once (a pipe or a device would otherwise hold the command, or
// fill the memory), with exit status 2 and one line.
TEST_P(SpecialPathTest, RefusedAtOnceWithOneLineAndLittleMemory) {
    // The parameter pairs one special path with a flag saying which reader gets it: the positions
    // reader, through --positions, or the record reader, which takes a bare file name.
    const auto& [special, asPositions] = GetParam();
    const std::string path = special.make(dir_);
    if (path.empty()) GTEST_SKIP() << "cannot be made here";
    std::vector<std::string> args{"--level", "1"};
    if (asPositions) args.push_back("--positions");
    args.push_back(path);

    const auto start = std::chrono::steady_clock::now();
    // `out` is an ordinary file here; the special path is an input, given as the last argument.
    const BoundedRun r = RunBounded(args, (dir_ / "out").string(), (dir_ / "err").string());
    const auto seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(r.status, 2) << r.err;
    EXPECT_LT(seconds, 10.0);
    EXPECT_EQ(ReadAll(dir_ / "out"), "");
    ASSERT_FALSE(r.err.empty());
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
    EXPECT_NE(r.err.find(special.message), std::string::npos) << r.err;
    // 256 MiB is far below the 20 GiB sparse file, and /dev/zero has no end, so a reader that took
    // in the whole input before judging it would break this bound or run into the watchdog.
    EXPECT_LT(r.maxRssKiB, 256 * 1024) << "the reader grew with the file";
}

// Returns an empty string when the file system won't make a pipe, which the test turns into a
// skip.
std::string MakeFifo(const fs::path& dir) {
    const fs::path p = dir / "pipe";
    return ::mkfifo(p.c_str(), 0600) == 0 ? p.string() : "";
}

std::string MakeFile(const fs::path& dir, const std::string& text) {
    const fs::path p = dir / "file";
    std::ofstream(p, std::ios::binary) << text;
    return p.string();
}

const SpecialPath kSpecialPaths[] = {
    {"NamedPipe", MakeFifo, "名前付きパイプ"},
    {"SymlinkToNamedPipe",
     [](const fs::path& dir) {
         // Passes the failure on, so the case is skipped and doesn't end up testing a link that
         // leads nowhere. The expected message is the one for the pipe itself, so the check has to
         // follow the link.
         if (MakeFifo(dir).empty()) return std::string();
         fs::create_symlink(dir / "pipe", dir / "link");
         return (dir / "link").string();
     },
     "名前付きパイプ"},
    {"DevZero", [](const fs::path&) { return std::string("/dev/zero"); }, "デバイス"},
    {"Directory", [](const fs::path& dir) { return dir.string(); }, "フォルダー"},
    // Reading it fails with EIO at once, even for root, which reads any file
    // its permissions would forbid.
    {"ReadError", [](const fs::path&) { return std::string("/proc/self/mem"); }, "読めません"},
    {"SparseFileOverTheLimit",
     [](const fs::path& dir) {
         const fs::path p = dir / "sparse";
         // resize_file works on an existing file, so an empty one is created first. The size needs
         // the `ull`, as 20 << 30 doesn't fit in an int.
         std::ofstream(p).close();
         fs::resize_file(p, 20ull << 30);  // 20 GB of nothing, no disk used
         return p.string();
     },
     "大きすぎます"},
    {"EmptyFile", [](const fs::path& dir) { return MakeFile(dir, ""); }, "空"},
    {"BlankLinesOnly", [](const fs::path& dir) { return MakeFile(dir, "\n  \n\t\n"); }, "空"},
};

INSTANTIATE_TEST_SUITE_P(Cases, SpecialPathTest,
                         ::testing::Combine(::testing::ValuesIn(kSpecialPaths), ::testing::Bool()),
                         [](const auto& info) {
                             // Names each combination, "DevZeroAsPositions" or "DevZeroAsRecord"
                             // for instance. The eight paths and two readers make sixteen tests.
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) ? "AsPositions" : "AsRecord");
                         });

// ---- Output that cannot be written ----------------------------------------

struct OutputCase {
    const char* name;
    std::vector<std::string> args;
    // Added to the command unquoted, because the shell has to act on it.
    const char* redirect;  // the shell's redirection of standard output
    const char* reason;
};

class OutputFailureTest : public ThinkCommandTest,
                          public ::testing::WithParamInterface<OutputCase> {};

// Exit status 1 and one line that gives the reason, whatever was asked.
TEST_P(OutputFailureTest, ExitsOneWithTheReason) {
    // Builds the command itself, because Run would add its own redirection of standard output.
    // Standard error still goes to a file, where the reason is read back.
    std::string command = Quote(ZANDRIK_THINK);
    for (const auto& a : GetParam().args) command += " " + Quote(a);
    command += std::string(" ") + GetParam().redirect + " 2>" + Quote((dir_ / "err").string());
    const int raw = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(raw));
    EXPECT_EQ(WEXITSTATUS(raw), 1);
    const std::string message = ReadAll(dir_ / "err");
    EXPECT_NE(message.find("書き込めません（" + std::string(GetParam().reason) + "）"),
              std::string::npos)
        << message;
    EXPECT_EQ(message.find('\n'), message.size() - 1) << message;
}

// /dev/full opens normally and then fails each write for lack of space, while ">&-" starts the
// command with no standard output at all. --help and --version are in the table because they print
// without working on any position, and must report a failed write just the same.
INSTANTIATE_TEST_SUITE_P(
    Cases, OutputFailureTest,
    ::testing::Values(
        OutputCase{"LevelIntoFullDisk",
                   {"--level", "1", "--seed", "1", "--moves", "0,1"},
                   ">/dev/full",
                   "ディスクに空きがありません"},
        OutputCase{"LevelIntoClosedOutput",
                   {"--level", "1", "--seed", "1", "--moves", "0,1"},
                   ">&-",
                   "開かれていません"},
        OutputCase{"HelpIntoFullDisk", {"--help"}, ">/dev/full", "ディスクに空きがありません"},
        OutputCase{
            "VersionIntoFullDisk", {"--version"}, ">/dev/full", "ディスクに空きがありません"}),
    [](const auto& info) { return std::string(info.param.name); });

// --solve stops at its first answer that cannot be written: solving the two
// thousand positions here, each to the end of its budget, would take many
// minutes.
TEST_F(ThinkCommandTest, SolveStopsAtTheFirstFailedWrite) {
    std::string lines;
    // The limit is on bytes, not lines: these pairs reach 12000 bytes after 2144 lines, and the
    // remaining rounds of the outer loop add nothing. Pairs with a equal to b are left out because
    // a cell played twice is bad input, which would end the run for another reason.
    for (int a = 1; a < 64; ++a)
        for (int b = 1; b < 64 && lines.size() < 12000; ++b)
            if (a != b) lines += std::to_string(a) + "," + std::to_string(b) + "\n";
    const std::string positions = WriteFile("many.txt", lines);
    const std::vector<std::string> args{"--solve", "--positions", positions};
    // The second case leaves `out` empty, since its output goes to the broken pipe.
    const struct {
        RunLimits limits;
        std::string out;
        const char* reason;
    } cases[] = {{{}, "/dev/full", "ディスクに空きがありません"},
                 {{.brokenPipe = true}, "", "読み手がいません"}};
    for (const auto& c : cases) {
        // A command that went on solving after the failed write would be killed after 20 seconds
        // and give status -1 in place of 1.
        const BoundedRun r = RunBounded(args, c.out, (dir_ / "err").string(), c.limits);
        EXPECT_EQ(r.status, 1) << r.err;
        EXPECT_NE(r.err.find(c.reason), std::string::npos) << r.err;
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
    }
}

// ---- Memory that runs out ---------------------------------------------------

struct MemoryCase {
    const char* name;
    std::vector<std::string> args;
    rlim_t addressSpaceKiB;
    const char* what;  // what ran out, as the message says it
};

class OutOfMemoryTest : public ThinkCommandTest,
                        public ::testing::WithParamInterface<MemoryCase> {};

// Under a cap on the address space (ulimit -v) every long command ends with
// one line saying what ran out and what to try, and exit status 3: never an
// abort. The caps are low enough for each command to run out at once (the
// proof's first table is 768 MB), and high enough for the program to start:
// its libraries (Qt's, for --lang) take about 55 MB of address space, and
// --verify-book's tables about 50 MB more.
TEST_P(OutOfMemoryTest, SaysWhatRanOutAndExitsThree) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer reserves more address space than any cap";
#endif
    std::vector<std::string> args = GetParam().args;
    for (auto& a : args)
        if (a == "@huge")
            a = WriteFile("huge.txt", [] {
                std::string text;
                // 8 << 20 lines of two bytes make 16 MiB of text, each line a valid position with
                // one move. The text alone is well below the cap of 100000 KiB.
                for (int i = 0; i < (8 << 20); ++i) text += "0\n";
                return text;
            }());
    RunLimits limits;
    limits.addressSpaceKiB = GetParam().addressSpaceKiB;
    const BoundedRun r = RunBounded(args, (dir_ / "out").string(), (dir_ / "err").string(), limits);
    EXPECT_EQ(r.status, 3) << r.err;
    EXPECT_NE(r.err.find("メモリが足りません"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(GetParam().what), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("てください"), std::string::npos) << "what to try: " << r.err;
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
}

// The caps in bytes: 600000 KiB is about 614 MB, less than the proof's 768 MB table. 75000 KiB is
// about 77 MB, enough for the 55 MB needed to start but not for the 50 MB of verification tables
// on top. Growth in what the program loads at the start can make these caps too tight.
INSTANTIATE_TEST_SUITE_P(Cases, OutOfMemoryTest,
                         ::testing::Values(MemoryCase{"Prove", {"--prove"}, 600000, "証明の表"},
                                           MemoryCase{
                                               "VerifyBook", {"--verify-book"}, 75000, "検証の表"},
                                           MemoryCase{"HugePositionsFile",
                                                      {"--level", "1", "--positions", "@huge"},
                                                      100000,
                                                      "局面を読み込む"}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- A book that could not be written -------------------------------------

// Refused before the proof starts (it takes minutes), with exit status 2, one
// line, and not a line of the proof's progress.
TEST_F(ThinkCommandTest, WriteBookNameIsCheckedBeforeAnySearch) {
    // An ASSERT, because without the pipe the first case would name a file that can be created,
    // and the proof would start.
    ASSERT_EQ(::mkfifo((dir_ / "pipe").c_str(), 0600), 0);
    const struct {
        fs::path path;
        const char* message;
    } cases[] = {{dir_ / "pipe", "名前付きパイプ"},
                 {dir_, "フォルダー"},
                 {dir_ / "missing" / "book.zbk", "保存先のフォルダーがありません"}};
    for (const auto& c : cases) {
        // The watchdog also covers a check made too late: a proof that had begun would be killed
        // and give status -1. The empty stdout shows that no progress was printed before the
        // refusal.
        const BoundedRun r = RunBounded({"--prove", "--write-book", c.path.string()},
                                        (dir_ / "out").string(), (dir_ / "err").string());
        EXPECT_EQ(r.status, 2) << r.err;
        EXPECT_EQ(ReadAll(dir_ / "out"), "");
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
    }
}

// ---- The language ---------------------------------------------------------

// Whether `text` holds a character of Japanese writing: kana, kanji, the
// Japanese punctuation (、。「」) or a full-width form.
bool HasJapanese(const std::string& text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        // Every character looked for takes three bytes in UTF-8, and the first of them has the
        // form 1110xxxx. Other bytes are stepped over one at a time; continuation bytes begin with
        // 10, so they can't pass for a lead. A sequence cut off at the end is ignored.
        if ((lead & 0xF0) != 0xE0 || i + 2 >= text.size()) continue;
        // Joins four bits of the lead and six of each following byte: 手 is E6 89 8B, giving 6000 +
        // 240 + B = 624B in hex, within the kanji range. An en dash, E2 80 93, gives 2013 and
        // doesn't count. The masks also remove the sign extension of a negative char.
        const char32_t code =
            (lead & 0x0Fu) << 12 | (text[i + 1] & 0x3Fu) << 6 | (text[i + 2] & 0x3Fu);
        if ((code >= 0x3000 && code <= 0x30FF) || (code >= 0x4E00 && code <= 0x9FFF) ||
            (code >= 0xFF00 && code <= 0xFFEF))
            return true;
    }
    return false;
}

// Masks the English wording of the thinking time as well, so it can be applied to output in either
// language.
std::string WithoutEnglishTimes(const std::string& text) {
    return ReplaceBetween(WithoutTimes(text), "Thinking time: ", " s", "T");
}

struct LanguageCase {
    const char* name;
    std::vector<std::string> args;  // "@lang" is where --lang goes
};

class LanguageTest : public ThinkCommandTest, public ::testing::WithParamInterface<LanguageCase> {
  protected:
    // The case's command line with `language` ("--lang en", "--lang=ja", ...)
    // where it says "@lang"; nothing there for the default.
    Result RunIn(const std::vector<std::string>& language) const {
        std::vector<std::string> args;
        for (const std::string& a : GetParam().args) {
            // The marker gives way to all the given words, to two for "--lang en", one for
            // "--lang=ja" and none for the default, so the option appears at the place the case is
            // meant to test.
            if (a == "@lang")
                args.insert(args.end(), language.begin(), language.end());
            else
                args.push_back(a == "@won.zdk" ? WriteFile("won.zdk", "7 0 16 1 17 2 18 3") : a);
        }
        return Run(args);
    }
};

// --lang en says everything in English, wherever --lang stands; --lang ja is
// the default, byte for byte, and the default is Japanese.
TEST_P(LanguageTest, EnglishThroughoutJapaneseByDefault) {
    const Result japanese = RunIn({});
    const Result english = RunIn({"--lang", "en"});
    const Result chosenJapanese = RunIn({"--lang=ja"});
    // Both streams are examined together because some cases answer on stdout and others are
    // refused on stderr.
    EXPECT_TRUE(HasJapanese(japanese.out + japanese.err)) << japanese.out << japanese.err;
    // Without this check a run that printed nothing would pass as free of Japanese.
    EXPECT_FALSE(english.out.empty() && english.err.empty());
    EXPECT_FALSE(HasJapanese(english.out + english.err)) << english.out << english.err;
    EXPECT_EQ(english.status, japanese.status);
    EXPECT_EQ(WithoutTimes(chosenJapanese.out), WithoutTimes(japanese.out));
    EXPECT_EQ(chosenJapanese.err, japanese.err);
    EXPECT_EQ(chosenJapanese.status, japanese.status);
}

// The level 3 case has tied moves and so needs its fixed seed: the default run and the --lang=ja
// run are compared text for text and must choose the same cell. The level 1 and 2 cases have one
// forced move and need no seed.
INSTANTIATE_TEST_SUITE_P(
    Cases, LanguageTest,
    ::testing::Values(
        LanguageCase{"Help", {"@lang", "--help"}},
        LanguageCase{"Level3Trace",
                     {"@lang", "--level", "3", "--debug", "--ties", "--seed", "1", "--moves",
                      "34,18,7,4,33,59,45"}},
        LanguageCase{"Level1Win", {"--level", "1", "--moves", "0,16,1,17,2,32", "@lang"}},
        LanguageCase{"Level2Block", {"--level", "2", "@lang", "--moves", "0,16,1,17,2"}},
        LanguageCase{"Level4",
                     {"@lang", "--level", "4", "--seed", "2", "--moves", "0,16,1,17,5,18,63"}},
        LanguageCase{"Level4Unsolved", {"@lang", "--level", "4", "--seed", "2", "--moves", "0,1"}},
        LanguageCase{"Review", {"@lang", "--review", "--moves", "0,16,1,17,2,18,3"}},
        // Messages about bad input, even when --lang comes after the bad option.
        LanguageCase{"BadLevel", {"--level", "9", "--moves", "", "@lang"}},
        LanguageCase{"CellTwice", {"@lang", "--level", "1", "--moves", "5,6,5"}},
        LanguageCase{"RecordGameWon", {"--level", "1", "@won.zdk", "@lang"}},
        LanguageCase{"UnknownOption", {"--fast", "@lang"}},
        LanguageCase{"SolveWithLevel", {"@lang", "--solve", "--level", "1", "--moves", ""}}),
    [](const auto& info) { return std::string(info.param.name); });

// The English commentary is the translation, not merely free of Japanese.
TEST_F(ThinkCommandTest, EnglishCommentaryReadsAsTranslated) {
    const Result r =
        Run({"--lang", "en", "--level", "4", "--ties", "--moves", "0,16,1,17,5,18,63"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(WithoutEnglishTimes(r.out),
              "\n----- Thinking starts (8) ------\nChecking the \"perfect reading\".\n"
              "Second player wins (in 1 more move).\nFound a winning sequence.\n"
              "I play (3,0,1). Thinking time: T s\nTIES - 19\n");
    // --lang comes after the bad list and must still decide the language of the message. The whole
    // line is compared, program name and newline included.
    const Result bad = Run({"--level", "1", "--moves", "0,64", "--lang", "en"});
    EXPECT_EQ(bad.err, "zandrik-think: --moves: cell 64 is out of range (0 to 63 only)\n");
}

// The regression signature folds in the commentary's Japanese texts, whatever
// language was asked for.
TEST_F(ThinkCommandTest, BenchSignatureIsTheSameInEveryLanguage) {
    // Cuts out the text from "signature " to the end of its line, or returns an empty string if
    // there is none. The signature alone is compared, since the rest of the output may vary with
    // the language or the run.
    const auto signature = [](const std::string& out) {
        const std::size_t at = out.find("signature ");
        return at == std::string::npos ? std::string() : out.substr(at, out.find('\n', at) - at);
    };
    const Result japanese = Run({"--bench"});
    const Result english = Run({"--lang", "en", "--bench"});
    ASSERT_EQ(japanese.status, 0) << japanese.err;
    ASSERT_EQ(english.status, 0) << english.err;
    // Two missing signatures would be equal, so the comparison below proves something only once
    // this holds.
    EXPECT_NE(signature(japanese.out), "");
    EXPECT_EQ(signature(english.out), signature(japanese.out));
}

// --lang auto speaks the locale's language: Japanese under a Japanese locale
// and without one (C), English under another.
TEST_F(ThinkCommandTest, LangAutoFollowsTheLocale) {
    // LC_ALL takes precedence over LANG and the other LC_ variables. LANGUAGE is emptied so that a
    // value inherited from whoever runs the tests can't decide the outcome. The German locale
    // shows that English is the answer for other languages too, not just for English ones.
    const struct {
        const char* environment;
        bool japanese;
    } cases[] = {{"LC_ALL=ja_JP.UTF-8 LANGUAGE=", true},
                 {"LC_ALL=C LANGUAGE=", true},
                 {"LC_ALL=en_US.UTF-8 LANGUAGE=", false},
                 {"LC_ALL=de_DE.UTF-8 LANGUAGE=", false}};
    for (const auto& c : cases) {
        // The position has one forced reply, the block at cell 3, so the run needs no seed and
        // prints commentary whose language can be judged.
        const Result r =
            Run({"--lang", "auto", "--level", "1", "--moves", "0,16,1,17,2"}, c.environment);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(HasJapanese(r.out), c.japanese) << c.environment << "\n" << r.out;
    }
}

}  // namespace
