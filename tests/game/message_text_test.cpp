/*
 * Checks that outside text reaches a message as one short, visible line, and that user files are
 * read under a size limit. ShowInput runs over a table of inputs, limits and expected results,
 * then once over a huge input with its default limit. SystemErrorText is asked for errno values,
 * and ReadUserTextFile is pointed at /proc files whose reads fail or outgrow the limit, so these
 * tests need Linux.
 */
#include "game/message_text.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "game/text_file.h"

namespace zandrik {
namespace {

struct ShowCase {
    const char* name;
    std::string input;
    // Counts bytes of the escaped result, not of the input, and leaves out the closing "…".
    // "abcd\n" is five bytes, but its escape makes six, so a limit of 5 keeps only "abcd".
    std::size_t limit;
    std::string shown;
};

class ShowInputTest : public ::testing::TestWithParam<ShowCase> {};

TEST_P(ShowInputTest, EscapesWhatWouldBreakTheLineAndCutsLongInput) {
    EXPECT_EQ(ShowInput(GetParam().input, GetParam().limit), GetParam().shown);
}

// A hex escape takes in every hex digit that follows, so "\x9b" and "31m" must stay separate
// literals. The NUL case passes its length of 4, as the string would otherwise stop after "a".
INSTANTIATE_TEST_SUITE_P(
    Cases, ShowInputTest,
    ::testing::Values(ShowCase{"PlainStaysAsItIs", "0,16,1", 80, "0,16,1"},
                      ShowCase{"JapaneseStaysAsItIs", "対局データ.zdk", 80, "対局データ.zdk"},
                      ShowCase{"NewlineAndTab", "1\n2\t3\r", 80, "1\\n2\\t3\\r"},
                      ShowCase{"EscapeSequence", "\x1b[2J\x1b]0;title\x07", 80,
                               "\\e[2J\\e]0;title\\x07"},
                      ShowCase{"NulAndDelete", std::string("a\0b\x7f", 4), 80, "a\\x00b\\x7f"},
                      ShowCase{"BackslashCannotForgeAnEscape", "\\n", 80, "\\\\n"},
                      ShowCase{"InvalidUtf8Bytes", "\xff\xc3(", 80, "\\xff\\xc3("},
                      ShowCase{"C1ControlSequenceIntroducer",
                               "\xc2\x9b"
                               "31m",
                               80, "\\u009b31m"},
                      ShowCase{"BidirectionalOverride", "abc\xe2\x80\xaeotc", 80, "abc\\u202eotc"},
                      ShowCase{"ByteOrderMarkIsShown",
                               "\xef\xbb\xbf"
                               "2",
                               80, "\\ufeff2"},
                      ShowCase{"LongInputIsCut", std::string(1000, 'x'), 10, "xxxxxxxxxx…"},
                      ShowCase{"CutNeverSplitsACharacter", "ab対局", 6, "ab対…"},
                      ShowCase{"CutNeverSplitsAnEscape", "abcd\n", 5, "abcd…"},
                      ShowCase{"ExactlyTheLimitIsNotCut", "abcde", 5, "abcde"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ShowInput, TenMebibyteLineBecomesAShortOne) {
    // 10 << 20 makes 10485760 ESC bytes, and each one shown would take the two characters "\e".
    const std::string huge(10 << 20, '\x1b');
    const std::string shown = ShowInput(huge);
    EXPECT_LE(shown.size(), kShownInputBytes + std::string("…").size());
    EXPECT_EQ(shown.find('\x1b'), std::string::npos);
}

TEST(SystemErrorText, CommonCodesInJapaneseOthersByName) {
    EXPECT_EQ(SystemErrorText(ENOENT), "ファイルがありません");
    EXPECT_EQ(SystemErrorText(ENOSPC), "ディスクに空きがありません");
    EXPECT_EQ(SystemErrorText(EACCES), "アクセスが許可されていません");
    const std::string other = SystemErrorText(EDOM);
    EXPECT_NE(other.find(std::to_string(EDOM)), std::string::npos) << other;
    // "Numerical" begins the C library's English text for EDOM, which must not slip into a
    // Japanese message.
    EXPECT_EQ(other.find("Numerical"), std::string::npos) << other;
}

// ---- The guarded reader ---------------------------------------------------

TEST(ReadUserTextFile, ReadErrorIsReportedNotTakenAsEmptyText) {
    // Reading a process's memory at address 0 fails with EIO, even for root.
    std::string text = "before";
    std::string error;
    EXPECT_FALSE(ReadUserTextFile("/proc/self/mem", 1 << 20, text, error));
    EXPECT_EQ(text, "before");
    EXPECT_NE(error.find("読めません（入出力エラーです）"), std::string::npos) << error;
}

TEST(ReadUserTextFile, FileGrowingPastTheLimitWhileReadIsRefused) {
    // Files under /proc say size 0 and then give more than that.
    std::string text;
    std::string error;
    EXPECT_FALSE(ReadUserTextFile("/proc/self/maps", 16, text, error));
    EXPECT_NE(error.find("大きすぎます（16 バイトまで）"), std::string::npos) << error;
}

}  // namespace
}  // namespace zandrik
