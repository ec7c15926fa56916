/*
 * Checks how a command line becomes settings and how a batch run records its results.
 * ConvertOptionValue turns text into a number, and ParseOptions builds an Options from the
 * arguments without reporting errors. Judging the levels is a separate step: CheckBatchRequest
 * answers with an empty string or a refusal, while ClampLevels corrects the Options in place and
 * returns a message for each correction. The log tests drive AppendBatchLog against real files, a
 * pipe, a device and a file size limit, and expect whole lines in the log or an error message.
 */
#include "game/options.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/message_text.h"
#include "scratch_dir.h"

namespace zandrik {
namespace {

namespace fs = std::filesystem;

// ---- Converting a value ----------------------------------------------------

struct ValueCase {
    std::string value;
    int expected;
};

class ConvertOptionValueTest : public ::testing::TestWithParam<ValueCase> {};

TEST_P(ConvertOptionValueTest, KeepsTheDigitsReadBeforeTheFirstMisfit) {
    EXPECT_EQ(ConvertOptionValue(GetParam().value), GetParam().expected) << GetParam().value;
}

// A "$" starts a hexadecimal number, so "$1F" gives 31 and "-$A" gives -10. Leading blanks use up
// the ten characters: after nine blanks the 5 is still read, after ten it is not. Ten nines stop
// at 999999999, since one more 9 would pass 2147483647. "-2147483647" loses its last 7 for another
// reason: with its sign it is eleven characters long, so only "-214748364" is read.
INSTANTIATE_TEST_SUITE_P(
    Values, ConvertOptionValueTest,
    ::testing::Values(ValueCase{"5", 5}, ValueCase{"5abc", 5}, ValueCase{"12x", 12},
                      ValueCase{"x", 0}, ValueCase{"", 0}, ValueCase{"3x", 3}, ValueCase{"  7", 7},
                      ValueCase{"-2", -2}, ValueCase{"+4", 4}, ValueCase{"-", 0},
                      ValueCase{"$1F", 31}, ValueCase{"$g", 0}, ValueCase{"-$A", -10},
                      ValueCase{"1 2", 1}, ValueCase{"007", 7},
                      // Only the first 10 characters count.
                      ValueCase{"12345678901234", 1234567890}, ValueCase{"         5", 5},
                      ValueCase{"          5", 0},
                      // A digit that would overflow stops the reading.
                      ValueCase{"9999999999", 999999999}, ValueCase{"2147483647", 2147483647},
                      ValueCase{"-2147483647", -214748364}));

// ---- Recognising options ---------------------------------------------------

struct ArgumentsCase {
    const char* name;
    std::vector<std::string> arguments;
    Options expected;
};

// Starts from the defaults, so a case states only the fields that its arguments change.
Options With(auto change) {
    Options o;
    change(o);
    return o;
}

// Compares field by field so that a failure names the field. A field added to Options needs a line
// here, or the table below cannot notice a wrong value in it.
void ExpectSame(const Options& actual, const Options& expected) {
    EXPECT_EQ(actual.autoPlay, expected.autoPlay);
    EXPECT_EQ(actual.repeatCount, expected.repeatCount);
    EXPECT_EQ(actual.level1, expected.level1);
    EXPECT_EQ(actual.level2, expected.level2);
    EXPECT_EQ(actual.level1Given, expected.level1Given);
    EXPECT_EQ(actual.level2Given, expected.level2Given);
    EXPECT_EQ(actual.debugTrace, expected.debugTrace);
    EXPECT_EQ(actual.showMessages, expected.showMessages);
    EXPECT_EQ(actual.showState, expected.showState);
    EXPECT_EQ(actual.warnThrees, expected.warnThrees);
    EXPECT_EQ(actual.recordFile, expected.recordFile);
    EXPECT_EQ(actual.help, expected.help);
    EXPECT_EQ(actual.version, expected.version);
}

class ParseOptionsTest : public ::testing::TestWithParam<ArgumentsCase> {};

TEST_P(ParseOptionsTest, SetsWhatTheArgumentsAskFor) {
    ExpectSame(ParseOptions(GetParam().arguments), GetParam().expected);
}

// The Given flags tell "-2=0" apart from no option at all, as both leave level2 at its default. A
// repeat count without digits puts the default back, even after "-rep=7". Level 9 is kept as read,
// because the range is judged by CheckBatchRequest and ClampLevels. When an option or a file name
// is repeated the last one wins, but an empty argument does not clear a file name already read.
INSTANTIATE_TEST_SUITE_P(
    Arguments, ParseOptionsTest,
    ::testing::Values(
        ArgumentsCase{"None", {}, Options{}},
        ArgumentsCase{"Batch", {"-a", "-1=2", "-2=3", "-rep=3"}, With([](Options& o) {
                          o.autoPlay = true;
                          o.level1 = 2;
                          o.level2 = 3;
                          o.level1Given = o.level2Given = true;
                          o.repeatCount = 3;
                      })},
        ArgumentsCase{"Switches", {"-debug", "-msg", "-stat", "-w3"}, With([](Options& o) {
                          o.debugTrace = o.showMessages = o.showState = o.warnThrees = true;
                      })},
        ArgumentsCase{"RepWithSuffix", {"-rep=5abc"}, With([](Options& o) { o.repeatCount = 5; })},
        ArgumentsCase{"LevelZeroIsGiven", {"-2=0"}, With([](Options& o) { o.level2Given = true; })},
        ArgumentsCase{"RepEmpty", {"-rep=7", "-rep="}, Options{}},
        ArgumentsCase{"RepNotANumber", {"-rep=x"}, Options{}},
        ArgumentsCase{"RepTwelve", {"-rep=12x"}, With([](Options& o) { o.repeatCount = 12; })},
        ArgumentsCase{"LevelWithSuffix", {"-1=3x"}, With([](Options& o) {
                          o.level1 = 3;
                          o.level1Given = true;
                      })},
        ArgumentsCase{"LevelOutOfRangeKept", {"-2=9"}, With([](Options& o) {
                          o.level2 = 9;
                          o.level2Given = true;
                      })},
        ArgumentsCase{"CaseMatters", {"-A", "-REP=5", "-Debug", "-MSG", "-W3"}, Options{}},
        ArgumentsCase{"NoSuffixOnWholeOptions",
                      {"-a1", "-ab", "-debug2", "-msgs", "-stat ", "-w33"},
                      Options{}},
        ArgumentsCase{"PrefixWithoutEquals", {"-rep5", "-1", "-2:3", "--1=2"}, Options{}},
        ArgumentsCase{"LaterOverridesEarlier",
                      {"-1=1", "-2=3", "-rep=4", "-1=2", "-rep=2", "a.zdk", "b.zdk"},
                      With([](Options& o) {
                          o.level1 = 2;
                          o.level2 = 3;
                          o.level1Given = o.level2Given = true;
                          o.repeatCount = 2;
                          o.recordFile = "b.zdk";
                      })},
        ArgumentsCase{"RecordFile", {"/tmp/game 1.zdk", ""}, With([](Options& o) {
                          o.recordFile = "/tmp/game 1.zdk";
                      })},
        ArgumentsCase{"UnknownDashIgnored", {"-x", "-platform"}, Options{}},
        // The two long options are whole arguments too, and leave the others
        // as they were read.
        ArgumentsCase{"HelpAndVersion", {"-a", "-1=2", "--version", "--help"}, With([](Options& o) {
                          o.autoPlay = true;
                          o.level1 = 2;
                          o.level1Given = true;
                          o.help = o.version = true;
                      })},
        ArgumentsCase{"LongOptionsExactly",
                      {"--Help", "--help=1", "-help", "--versions", "-version", "--h"},
                      Options{}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ParseOptionsArgv, LeavesTheProgramNameOut) {
    // The entry in the program name's place is itself a valid option, so autoPlay would turn true
    // if argv[0] were parsed with the rest.
    const char* argv[] = {"-a", "-1=1", "x.zdk"};
    const Options o = ParseOptions(3, argv);
    EXPECT_FALSE(o.autoPlay);
    EXPECT_EQ(o.level1, 1);
    EXPECT_EQ(o.recordFile, "x.zdk");
}

// ---- Checking a batch request and the levels --------------------------------

struct BatchCase {
    const char* name;
    bool autoPlay;
    int level1, level2;
    std::vector<std::string> mustName;  // empty: the request runs
};

class CheckBatchRequestTest : public ::testing::TestWithParam<BatchCase> {};

TEST_P(CheckBatchRequestTest, RefusesAHumanOrUnknownLevel) {
    Options o;
    o.autoPlay = GetParam().autoPlay;
    o.level1 = GetParam().level1;
    o.level2 = GetParam().level2;
    const std::string message = CheckBatchRequest(o);
    // An accepted request has no message, so the checks on the wording below do not apply to it.
    if (GetParam().mustName.empty()) {
        EXPECT_EQ(message, "");
        return;
    }
    for (const std::string& part : GetParam().mustName)
        EXPECT_NE(message.find(part), std::string::npos) << part << " in " << message;
    EXPECT_NE(message.find("1～4"), std::string::npos) << message;
    EXPECT_EQ(message.find('\n'), std::string::npos);
}

// In a batch both levels must be 1 to 4, so 0, a human, is refused as well as 5 and -1. Without
// autoPlay nothing is checked and even level 7 passes. In "-1）" the closing bracket ties the match
// to the rejected value, since the option name "-1=" cannot match it.
INSTANTIATE_TEST_SUITE_P(
    Requests, CheckBatchRequestTest,
    ::testing::Values(BatchCase{"BothComputers", true, 1, 3, {}},
                      BatchCase{"PerfectPlayers", true, 4, 4, {}},
                      BatchCase{"NoBatchNoCheck", false, 0, 7, {}},
                      BatchCase{"BothHuman", true, 0, 0, {"-1=", "-2=", "人間"}},
                      BatchCase{"SecondHuman", true, 2, 0, {"-2=", "後手"}},
                      BatchCase{"FirstTooHigh", true, 5, 1, {"-1=", "先手", "5"}},
                      BatchCase{"SecondNegative", true, 1, -1, {"-2=", "-1）"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ClampLevels, SetsOutOfRangeLevelsToHumanAndSaysSo) {
    Options o;
    o.level1 = 4;
    o.level2 = 7;
    // Level 4 is the highest that stays, so only level2 is corrected and one message comes back.
    // It has to quote the old value 7, which o no longer holds after the call.
    const auto messages = ClampLevels(o);
    EXPECT_EQ(o.level1, 4);
    EXPECT_EQ(o.level2, 0);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("-2="), std::string::npos) << messages[0];
    EXPECT_NE(messages[0].find("7"), std::string::npos) << messages[0];
    EXPECT_NE(messages[0].find("0～4"), std::string::npos) << messages[0];

    // level2 is already 0 from the call above, so the single message is about level1. The last
    // call then finds both levels in range and has nothing to say.
    o.level1 = -1;
    EXPECT_EQ(ClampLevels(o).size(), 1u);
    EXPECT_EQ(o.level1, 0);
    EXPECT_TRUE(ClampLevels(o).empty());
}

struct DisplayCase {
    bool autoPlay;
    const char* qpa;
    const char* display;
    const char* wayland;
    bool offscreen;
};

class NeedsOffscreenTest : public ::testing::TestWithParam<DisplayCase> {};

TEST_P(NeedsOffscreenTest, OnlyForBatchWithoutAnyDisplay) {
    Options o;
    o.autoPlay = GetParam().autoPlay;
    EXPECT_EQ(NeedsOffscreenPlatform(o, GetParam().qpa, GetParam().display, GetParam().wayland),
              GetParam().offscreen);
}

// The answer is true only for a batch with none of the three strings set, and an empty string
// counts as unset just like null. One display of either kind is enough to turn it off. A platform
// already named, such as "xcb", is respected even when there is no display.
INSTANTIATE_TEST_SUITE_P(Environments, NeedsOffscreenTest,
                         ::testing::Values(DisplayCase{true, nullptr, nullptr, nullptr, true},
                                           DisplayCase{true, "", "", "", true},
                                           DisplayCase{false, nullptr, nullptr, nullptr, false},
                                           DisplayCase{true, nullptr, ":0", nullptr, false},
                                           DisplayCase{true, nullptr, nullptr, "wayland-0", false},
                                           DisplayCase{true, "xcb", nullptr, nullptr, false}));

// ---- The batch log ---------------------------------------------------------

TEST(FormatBatchLogLine, TabsBetweenFieldsAndCrLfAtTheEnd) {
    EXPECT_EQ(FormatBatchLogLine(2, 3, 27, 1), "2\t3\t27\t1\r\n");
    EXPECT_EQ(FormatBatchLogLine(1, 1, 64, 3), "1\t1\t64\t3\r\n");
}

class BatchLogTest : public ScratchDirTest {
  protected:
    BatchLogTest() : ScratchDirTest("zandrik_log_") {}
};

TEST_F(BatchLogTest, CreatesTheLogThenAppendsToIt) {
    const fs::path log = dir_ / kBatchLogName;
    std::string error;
    ASSERT_TRUE(AppendBatchLog(log.string(), 2, 3, 27, 1, error)) << error;
    EXPECT_EQ(Contents(log), "2\t3\t27\t1\r\n");
    ASSERT_TRUE(AppendBatchLog(log.string(), 1, 1, 30, 2, error)) << error;
    EXPECT_EQ(Contents(log), "2\t3\t27\t1\r\n1\t1\t30\t2\r\n");
}

// The lines already there stay; a last line left unended (a run killed while
// writing it) is ended first, so the new line stands on a line of its own.
TEST_F(BatchLogTest, KeepsTheLinesOfAnExistingLogAndEndsAHalfLine) {
    const fs::path log = dir_ / kBatchLogName;
    // Only what the last line lacks is added. "2\t3\t2" gets CR LF, but a line already ending in
    // CR gets just LF, otherwise the log would hold CR CR LF. A plain LF ending is left as it is,
    // and an empty file gets no line end in front of its first line.
    const struct {
        const char* before;
        const char* after;
    } cases[] = {
        {"", "3\t2\t40\t3\r\n"},
        {"old line\r\n", "old line\r\n3\t2\t40\t3\r\n"},
        {"unix line\n", "unix line\n3\t2\t40\t3\r\n"},
        {"2\t3\t2", "2\t3\t2\r\n3\t2\t40\t3\r\n"},
        {"2\t3\t27\t1\r", "2\t3\t27\t1\r\n3\t2\t40\t3\r\n"},
    };
    for (const auto& c : cases) {
        // The temporary stream is closed at the end of this statement, so the bytes are in the
        // file before AppendBatchLog looks at its end. Truncating removes what the previous case
        // left.
        std::ofstream(log, std::ios::binary | std::ios::trunc) << c.before;
        std::string error;
        ASSERT_TRUE(AppendBatchLog(log.string(), 3, 2, 40, 3, error)) << error;
        // ShowInput makes the tabs and line ends visible, so a failure shows which case it was.
        EXPECT_EQ(Contents(log), c.after) << ShowInput(c.before);
    }
}

TEST_F(BatchLogTest, UnwritableLogIsReported) {
    // The first path lies in a directory that does not exist, and the second is a directory
    // itself, so neither can be opened as a log.
    for (const fs::path& path : {dir_ / "missing" / kBatchLogName, dir_}) {
        std::string error;
        EXPECT_FALSE(AppendBatchLog(path.string(), 1, 1, 9, 1, error)) << path;
        EXPECT_NE(error.find(path.string()), std::string::npos) << error;
    }
    std::string error;
    // On Linux /dev/full answers writes with ENOSPC. The message must call it a device and quote
    // the line with its tabs shown as \t, so the result of the game is not lost with the log.
    EXPECT_FALSE(AppendBatchLog("/dev/full", 1, 1, 9, 1, error));
    EXPECT_NE(error.find("デバイス"), std::string::npos) << error;
    EXPECT_NE(error.find("1\\t1\\t9\\t1"), std::string::npos) << error;
}

// A named pipe, with or without a reader, is refused at once: opening one for
// writing would otherwise wait for a reader for good.
TEST_F(BatchLogTest, NamedPipeIsRefusedWithoutWaiting) {
    const fs::path log = dir_ / kBatchLogName;
    ASSERT_EQ(::mkfifo(log.c_str(), 0600), 0);
    // Both rounds matter, because a non-blocking open for writing fails on a pipe without a reader
    // but succeeds once there is one. Code relying on that failure alone would pass the first
    // round and write into the pipe in the second.
    for (bool withReader : {false, true}) {
        // O_NONBLOCK lets this open return at once although nobody has the pipe open for writing.
        const int reader = withReader ? ::open(log.c_str(), O_RDONLY | O_NONBLOCK) : -1;
        std::string error;
        EXPECT_FALSE(AppendBatchLog(log.string(), 2, 3, 27, 1, error));
        EXPECT_NE(error.find(log.string()), std::string::npos) << error;
        EXPECT_NE(error.find("名前付きパイプ"), std::string::npos) << error;
        EXPECT_NE(error.find("2\\t3\\t27\\t1"), std::string::npos) << error;
        if (reader >= 0) {
            char byte;
            // read gives 0 when no writer has the pipe open and -1 on an error. Only a positive
            // result would mean that log bytes went through.
            EXPECT_LE(::read(reader, &byte, 1), 0) << "something was written into the pipe";
            ::close(reader);
        }
    }
}

// A full disk part-way through the line (the file size limit cuts the write
// short, as a full disk does): the log is cut back to its whole lines, and the
// message carries the line that could not be written.
TEST_F(BatchLogTest, ShortWriteLeavesWholeLinesAndQuotesTheLostLine) {
    const fs::path log = dir_ / kBatchLogName;
    const std::string old = "2\t3\t27\t1\r\n";
    std::ofstream(log, std::ios::binary) << old;

    // A write past RLIMIT_FSIZE raises SIGXFSZ, which ends the process by default. With the signal
    // ignored the write fails with EFBIG instead, and AppendBatchLog gets the chance to clean up
    // and report.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Starting from a copy keeps the hard limit unchanged. Lowering only the soft limit is what
    // allows the process to raise it again afterwards.
    rlimit small = saved;
    // The old line is 10 bytes long, so the limit is 14 and the fifth byte of the new line no
    // longer fits.
    small.rlim_cur = old.size() + 4;  // room for "1\t1\t" of the next line only
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    std::string error;
    // The result is stored and checked later, since the limit holds for the whole process and
    // would also hit a report that GoogleTest writes to a file.
    const bool written = AppendBatchLog(log.string(), 1, 1, 30, 2, error);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(written);
    EXPECT_EQ(Contents(log), old);
    // The closing bracket right after the 2 requires the quoted line to come without its CR LF.
    EXPECT_NE(error.find("「1\\t1\\t30\\t2」"), std::string::npos) << error;
    EXPECT_NE(error.find("記録されていません"), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
}

}  // namespace
}  // namespace zandrik
