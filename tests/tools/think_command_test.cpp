// zandrik-think as a user runs it: the real binary, its stdout, stderr and
// exit status.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Result {
    int status = -1;
    std::string out;
    std::string err;
};

std::string Quote(const std::string& arg) {
    std::string q = "'";
    for (char c : arg) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

class ThinkCommandTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string("think_") + info->test_suite_name() + "_" + info->name();
        for (char& c : name)
            if (c == '/') c = '_';
        dir_ = fs::path(::testing::TempDir()) / name;
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    Result Run(const std::vector<std::string>& args) const {
        std::string command = Quote(ZANDRIK_THINK);
        for (const auto& a : args) command += " " + Quote(a);
        command += " >" + Quote((dir_ / "out").string()) + " 2>" + Quote((dir_ / "err").string());
        Result r;
        const int raw = std::system(command.c_str());
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        r.out = ReadAll(dir_ / "out");
        r.err = ReadAll(dir_ / "err");
        return r;
    }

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
    for (std::size_t at = text.find(open); at != std::string::npos; at = text.find(open, at)) {
        at += open.size();
        const std::size_t end = text.find(close, at);
        if (end == std::string::npos) break;
        text.replace(at, end - at, with);
    }
    return text;
}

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
    ASSERT_EQ(r.out.rfind(expected, 0), 0u) << r.out;
    const std::string tail = WithoutTimes(r.out.substr(expected.size()));
    EXPECT_TRUE(tail == "(1,1,2)に打ちます。考慮時間＝T秒\nTIES -17 37 41\n" ||
                tail == "(1,2,2)に打ちます。考慮時間＝T秒\nTIES -17 37 41\n")
        << tail;
}

TEST_F(ThinkCommandTest, EmptyBoardAtEachLevel) {
    for (const char* level : {"1", "2", "3"}) {
        const Result r = Run({"--level", level, "--ties", "--seed", "3", "--moves", ""});
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_NE(r.out.find("標準：" + std::string(64, '*') + "\n("), std::string::npos);
        EXPECT_NE(r.out.find("\nTIES 7 0 3 12 15 21 22 25 26 37 38 41 42 48 51 60 63\n"),
                  std::string::npos)
            << r.out;
    }
}

TEST_F(ThinkCommandTest, SingleMoveStepsPrintADashedTieLine) {
    const Result win = Run({"--level", "1", "--ties", "--moves", "0,16,1,17,2,32"});
    ASSERT_EQ(win.status, 0) << win.err;
    EXPECT_EQ(WithoutTimes(win.out),
              "\n----- 思考ルーチン開始(7) ------\n３がありました。私の勝です。\n"
              "(3,0,0)に打ちます。考慮時間＝T秒\nTIES - 3\n");
    const Result block = Run({"--level", "2", "--ties", "--moves", " 0, 16 ,1,17,2 "});
    ASSERT_EQ(block.status, 0) << block.err;
    EXPECT_EQ(WithoutTimes(block.out),
              "\n----- 思考ルーチン開始(6) ------\n相手の３をとめます。\n"
              "(3,0,0)に打ちます。考慮時間＝T秒\nTIES - 3\n");
}

TEST_F(ThinkCommandTest, LevelFourReportsTheVerdictAndTheStep) {
    const Result r = Run({"--level", "4", "--ties", "--moves", "0,16,1,17,5,18,63"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(WithoutTimes(r.out),
              "\n----- 思考ルーチン開始(8) ------\n「完全読み」をチェックします。\n"
              "後手必勝（あと1手以内）です。\n勝ち手順を発見しました。\n"
              "(3,0,1)に打ちます。考慮時間＝T秒\nTIES - 19\n");
}

TEST_F(ThinkCommandTest, TimesLineComesLast) {
    const Result r = Run({"--level=1", "--times", "--ties", "--moves=0,1"});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::size_t ties = r.out.rfind("\nTIES ");
    const std::size_t times = r.out.rfind("\nTIME_US ");
    ASSERT_NE(ties, std::string::npos) << r.out;
    ASSERT_NE(times, std::string::npos) << r.out;
    EXPECT_LT(ties, times);
    const std::string micros = r.out.substr(times + 9);
    ASSERT_GE(micros.size(), 2u);
    EXPECT_EQ(micros.find_first_not_of("0123456789"), micros.size() - 1) << micros;
    EXPECT_EQ(micros.back(), '\n');
}

TEST_F(ThinkCommandTest, PositionsFilePrintsWhatEachMovesListPrints) {
    const std::vector<std::string> lists = {"", "0,1", "34,18,7,4,33,59,45", "0,16,1,17,2"};
    // The empty board cannot stand on a line of its own: blank lines are skipped.
    const std::string file =
        WriteFile("positions.txt", "0,1\n\n34,18,7,4,33,59,45\r\n  \n0,16,1,17,2");
    std::string expected;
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
    const Result fromMoves =
        Run({"--level", "3", "--ties", "--seed", "4", "--moves", "34,18,7,4,33,59,45"});
    EXPECT_EQ(WithoutTimes(fromFile.out), WithoutTimes(fromMoves.out));
    EXPECT_NE(fromFile.out.find("TIES -17 37 41\n"), std::string::npos);
}

TEST_F(ThinkCommandTest, HelpListsEveryOption) {
    const Result r = Run({"--help"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    for (const char* option : {"--level", "--debug", "--seed", "--ties", "--times", "--moves",
                               "--positions", "FILE", "--help"})
        EXPECT_NE(r.out.find(std::string("\n  ") + option), std::string::npos) << option;
}

struct BadInput {
    const char* name;
    std::vector<std::string> args;
    const char* message;  // a part of the stderr line
};

class BadInputTest : public ThinkCommandTest, public ::testing::WithParamInterface<BadInput> {};

TEST_P(BadInputTest, OneLineOnStderrNothingOnStdoutStatus2) {
    std::vector<std::string> args = GetParam().args;
    // "@name" stands for a file of this test's directory.
    for (auto& a : args) {
        if (a == "@bad-line-2") a = WriteFile("p.txt", "0,1\n0,64\n");
        if (a == "@dir") a = dir_.string();
        if (a == "@missing") a = (dir_ / "missing.txt").string();
        if (a == "@short.zdk") a = WriteFile("short.zdk", "3 0 1");
        if (a == "@won.zdk") a = WriteFile("won.zdk", "7 0 16 1 17 2 18 3");
        if (a == "@words.zdk") a = WriteFile("words.zdk", "2 zero one");
    }
    const Result r = Run(args);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    ASSERT_FALSE(r.err.empty());
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
    EXPECT_NE(r.err.find(GetParam().message), std::string::npos) << r.err;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadInputTest,
    ::testing::Values(
        BadInput{"LevelZero", {"--level", "0", "--moves", ""}, "--level must be 1, 2, 3 or 4"},
        BadInput{"LevelFive", {"--level", "5", "--moves", ""}, "--level must be 1, 2, 3 or 4"},
        BadInput{"LevelNotANumber", {"--level", "x", "--moves", ""}, "--level must be"},
        BadInput{"LevelMissing", {"--moves", ""}, "--level 1..4 is required"},
        BadInput{"LevelWithoutValue", {"--moves", "", "--level"}, "--level needs a value"},
        BadInput{"CellTooLarge", {"--level", "1", "--moves", "0,64"}, "cell 64 is outside 0..63"},
        BadInput{
            "CellHuge", {"--level", "1", "--moves", "99999999999999999999"}, "is outside 0..63"},
        BadInput{"CellNegative", {"--level", "1", "--moves", "-1"}, "'-1' is not a cell index"},
        BadInput{"CellNotANumber", {"--level", "1", "--moves", "1,a"}, "'a' is not a cell index"},
        BadInput{"EmptyEntry", {"--level", "1", "--moves", "1,,2"}, "empty entry"},
        BadInput{"CellTwice",
                 {"--level", "1", "--moves", "5,6,5"},
                 "move 3 (cell 5) plays a cell that is already taken"},
        BadInput{"MoveAfterTheEnd",
                 {"--level", "1", "--moves", "0,16,1,17,2,18,3,19"},
                 "move 8 (cell 19) comes after the game was decided"},
        BadInput{"GameAlreadyWon",
                 {"--level", "1", "--moves", "0,16,1,17,2,18,3"},
                 "already decided: the first player has won"},
        BadInput{
            "UnknownOption", {"--level", "1", "--fast", "--moves", ""}, "unknown option '--fast'"},
        BadInput{
            "FlagWithValue", {"--level", "1", "--ties=1", "--moves", ""}, "--ties takes no value"},
        BadInput{"NoPosition", {"--level", "1"}, "give one of"},
        BadInput{"TwoPositions", {"--level", "1", "--moves", "", "--moves", "1"}, "give only one"},
        BadInput{"BadSeed", {"--level", "1", "--seed", "-5", "--moves", ""}, "--seed must be"},
        BadInput{"PositionsMissing", {"--level", "1", "--positions", "@missing"}, "cannot open"},
        BadInput{"PositionsDirectory", {"--level", "1", "--positions", "@dir"}, "is a directory"},
        BadInput{"PositionsBadLine",
                 {"--level", "1", "--positions", "@bad-line-2"},
                 "line 2: cell 64 is outside 0..63"},
        BadInput{"RecordMissing", {"--level", "1", "@missing"}, "を開けません"},
        BadInput{"RecordTooShort", {"--level", "1", "@short.zdk"}, "対局データの手が足りません"},
        BadInput{"RecordNotNumbers", {"--level", "1", "@words.zdk"}, "数ではありません"},
        BadInput{"RecordGameWon", {"--level", "1", "@won.zdk"}, "already decided"},
        BadInput{"RecordAndMoves", {"--level", "1", "--moves", "", "@won.zdk"}, "give only one"}),
    [](const auto& info) { return info.param.name; });

}  // namespace
