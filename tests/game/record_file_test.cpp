/*
 * Checks the text form of a game record and its way to and from disk. FormatRecord writes the
 * number of moves followed by the cells, and ParseRecord reads such text, refusing bad numbers,
 * cells out of range or already taken, and moves after a win. SaveRecordFile and LoadRecordFile
 * are tested with real files for what the disk adds: missing paths, pipes, size limits, links and
 * permissions. A refused load must leave the caller's moves alone, which the tests prove by
 * filling them with kPrevious first, and a failed write must leave the old file alone.
 */
#include "game/record_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "scratch_dir.h"

namespace zandrik {
namespace {

namespace fs = std::filesystem;

// The cast checks nothing, so pass only numbers that CellIndex can hold. Cells outside 0 to 63 are
// tested as text instead, among the refused cases.
std::vector<CellIndex> Cells(std::initializer_list<int> cells) {
    std::vector<CellIndex> moves;
    for (int c : cells) moves.push_back(static_cast<CellIndex>(c));
    return moves;
}

// What a caller held before a refused load; it must come back unchanged.
const std::vector<CellIndex> kPrevious = Cells({7, 8, 9});

// ---- Writing ----------------------------------------------------------------

struct FormatCase {
    std::vector<CellIndex> moves;
    std::string text;
};

class FormatRecordTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatRecordTest, WritesCountThenOneBlankAndCellPerMove) {
    EXPECT_EQ(FormatRecord(GetParam().moves), GetParam().text);
}

// The exact text matters: one blank between numbers, none at the end and no line break. An empty
// game is "0" and not an empty text, which ParseRecord would refuse.
INSTANTIATE_TEST_SUITE_P(Records, FormatRecordTest,
                         ::testing::Values(FormatCase{Cells({21, 42, 0}), "3 21 42 0"},
                                           FormatCase{{}, "0"}, FormatCase{Cells({63}), "1 63"},
                                           FormatCase{Cells({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}),
                                                      "11 0 1 2 3 4 5 6 7 8 9 10"}));

// ---- Reading: accepted texts ------------------------------------------------

struct AcceptCase {
    const char* name;
    std::string text;
    std::vector<CellIndex> moves;
};

class ParseAcceptedTest : public ::testing::TestWithParam<AcceptCase> {};

TEST_P(ParseAcceptedTest, ReadsTheMoves) {
    // Starting with other cells shows that the parser replaces the old moves; if it appended, 7, 8
    // and 9 would still be in front.
    std::vector<CellIndex> moves = kPrevious;
    std::string error;
    ASSERT_TRUE(ParseRecord(GetParam().text, moves, error)) << error;
    EXPECT_EQ(moves, GetParam().moves);
    EXPECT_TRUE(error.empty());
}

// Blanks, line ends and other control characters separate numbers, but Ctrl-Z (\x1a) ends the
// text, so "junk 7" after it is neither read nor refused. A plus sign and leading zeros are
// accepted: "06" is cell 6. In the last case the first player holds 0, 1, 2 and 3 after move 7,
// and a win is fine as long as no move follows it.
INSTANTIATE_TEST_SUITE_P(
    Texts, ParseAcceptedTest,
    ::testing::Values(AcceptCase{"OneLine", "3 21 42 0", Cells({21, 42, 0})},
                      AcceptCase{"Empty record", "0", {}},
                      AcceptCase{"SeveralLines", "2\n5 6", Cells({5, 6})},
                      AcceptCase{"TabsAndCrLf", "2\t5\r\n6\r\n", Cells({5, 6})},
                      AcceptCase{"ControlCharactersSeparate",
                                 std::string("2\x01"
                                             "5\x1f"
                                             "6"),
                                 Cells({5, 6})},
                      AcceptCase{"LeadingBlanksAndSigns", "  +2 +5 06", Cells({5, 6})},
                      AcceptCase{"CtrlZEndsTheText", "2 5 6\x1a junk 7", Cells({5, 6})},
                      AcceptCase{"WinningLastMove", "7 0 16 1 17 2 18 3",
                                 Cells({0, 16, 1, 17, 2, 18, 3})}),
    [](const auto& info) {
        std::string name = info.param.name;
        // GoogleTest allows only letters, digits and underscores in a case name, so the blank in
        // "Empty record" has to go.
        std::erase(name, ' ');
        return name;
    });

// ---- Reading: refused texts -------------------------------------------------

struct RefuseCase {
    const char* name;
    // The word of 19 letters "a" and "あいう" must be quoted with the cut right after an "a", since あ
    // takes three bytes and may not be split.
    std::string text;
    std::string messagePart;  // the message must name the problem
};

// Moves are numbered from 1 in the messages: "2 5 64" blames move 2 for cell 64. The huge cell
// 4294967301 is 2^32 + 5, which would pass as the valid cell 5 if it were wrapped to 32 bits, so
// overflow has to be noticed while reading.
class ParseRefusedTest : public ::testing::TestWithParam<RefuseCase> {};

TEST_P(ParseRefusedTest, LeavesTheMovesAndExplains) {
    std::vector<CellIndex> moves = kPrevious;
    std::string error;
    EXPECT_FALSE(ParseRecord(GetParam().text, moves, error));
    EXPECT_EQ(moves, kPrevious);
    EXPECT_NE(error.find(GetParam().messagePart), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << "one line: " << error;
}

// First player completes 0 1 2 3 on move 7.
INSTANTIATE_TEST_SUITE_P(
    Texts, ParseRefusedTest,
    ::testing::Values(
        RefuseCase{"CountAbove64", "65", "手数65は範囲外"},
        RefuseCase{"NegativeCount", "-1 5", "手数-1は範囲外"},
        RefuseCase{"CellAbove63", "2 5 64", "2手目のマス64は範囲外"},
        RefuseCase{"NegativeCell", "1 -3", "1手目のマス-3は範囲外"},
        RefuseCase{"CellTwice", "3 5 6 5", "3手目のマス5には既に石"},
        RefuseCase{"MoveAfterWin", "8 0 16 1 17 2 18 3 19", "8手目は勝負がついた後"},
        RefuseCase{"FewerNumbers", "3 1 2", "3に対して2手しか"},
        RefuseCase{"CtrlZCutsMoves", "2 5\x1a 6", "2に対して1手しか"},
        RefuseCase{"MoreNumbers", "1 5 6", "手数1より多く"},
        RefuseCase{"ZeroCountWithMoves", "0 5", "手数0より多く"},
        RefuseCase{"WordAfterCount", "2 abc 5", "1手目のマスが数ではありません（「abc」）"},
        RefuseCase{"WordAsCount", "zdk", "手数が数ではありません"},
        RefuseCase{"DigitsThenLetters", "1 12x", "1手目のマスが数ではありません（「12x」）"},
        RefuseCase{"SignAlone", "1 -", "1手目のマスが数ではありません"},
        RefuseCase{"HexIsNotDecimal", "1 $0A", "数ではありません"},
        RefuseCase{"HugeCount", "99999999999999999999", "大きすぎます"},
        RefuseCase{"HugeCell", "1 4294967301", "大きすぎます"},
        RefuseCase{"LongWordCutWhole", "1 " + std::string(19, 'a') + "あいう", "a…」"},
        // Even an empty game is written "0": nothing at all is no record.
        RefuseCase{"EmptyText", "", "空です"}, RefuseCase{"OnlySeparators", " \r\n\t", "空です"},
        RefuseCase{"OnlyCtrlZ", "\x1a 3 0 1 2", "空です"},
        // What the user typed is quoted with its invisible and control
        // characters shown, never as a number it only looks like.
        RefuseCase{"ByteOrderMarkInTheText",
                   "\xef\xbb\xbf"
                   "2 5 6",
                   "（「\\ufeff2」）"},
        RefuseCase{"ControlCharactersInAWord",
                   "1 \xc2\x9b"
                   "31mred\x7f",
                   "（「\\u009b31mred\\x7f」）"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Files ------------------------------------------------------------------

class RecordFileTest : public ScratchDirTest {
  protected:
    RecordFileTest() : ScratchDirTest("zandrik_record_") {}

    // Only the saved file itself: no temporary is left behind.
    std::size_t FileCount() const {
        // A default-constructed directory_iterator is the end iterator, so the distance is the
        // number of entries. Expecting a count of 1 relies on dir_ being empty when the test
        // starts.
        return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir_), {}));
    }
};

TEST_F(RecordFileTest, SaveWritesTheFormatByteForByte) {
    const std::string path = PathOf("game.zdk");
    std::string error;
    ASSERT_TRUE(SaveRecordFile(path, Cells({21, 42, 0}), error)) << error;
    EXPECT_EQ(Contents(path), "3 21 42 0");
    // This save replaces nine bytes with one, so any rest of the longer text would show up in the
    // comparison.
    ASSERT_TRUE(SaveRecordFile(path, {}, error)) << error;
    EXPECT_EQ(Contents(path), "0");
    EXPECT_EQ(FileCount(), 1u);
}

TEST_F(RecordFileTest, SaveThenLoadGivesTheSameMoves) {
    const std::string path = PathOf("round.zdk");
    // Holds the lowest and the highest cell. With three stones for each player nobody can have
    // four in a row, so no win makes a later move invalid.
    const auto moves = Cells({0, 63, 21, 42, 5, 17});
    std::string error;
    ASSERT_TRUE(SaveRecordFile(path, moves, error)) << error;
    std::vector<CellIndex> loaded;
    ASSERT_TRUE(LoadRecordFile(path, loaded, error)) << error;
    EXPECT_EQ(loaded, moves);
}

TEST_F(RecordFileTest, LoadsAFileOverSeveralLines) {
    const std::string path = PathOf("lines.zdk");
    Write(path, "2\r\n5 6\r\n");
    std::vector<CellIndex> loaded;
    std::string error;
    ASSERT_TRUE(LoadRecordFile(path, loaded, error)) << error;
    EXPECT_EQ(loaded, Cells({5, 6}));
}

TEST_F(RecordFileTest, RefusedFileNamesTheFileAndKeepsTheMoves) {
    const std::string path = PathOf("bad.zdk");
    Write(path, "2 abc 5");
    std::vector<CellIndex> moves = kPrevious;
    std::string error;
    EXPECT_FALSE(LoadRecordFile(path, moves, error));
    EXPECT_EQ(moves, kPrevious);
    // The message has to join the file's name, which ParseRecord is not given, with the parser's
    // own reason.
    EXPECT_NE(error.find("bad.zdk"), std::string::npos) << error;
    EXPECT_NE(error.find("数ではありません"), std::string::npos) << error;
}

TEST_F(RecordFileTest, UnreadableFilesAreRefused) {
    // Nobody writes to this pipe, so a plain open for reading would wait for good. The test
    // therefore also shows that the load refuses a pipe without waiting.
    const std::string fifo = PathOf("pipe.zdk");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string& path : {PathOf("missing.zdk"), dir_.string(), fifo}) {
        std::vector<CellIndex> moves = kPrevious;
        std::string error;
        EXPECT_FALSE(LoadRecordFile(path, moves, error)) << path;
        EXPECT_EQ(moves, kPrevious);
        EXPECT_NE(error.find(path), std::string::npos) << error;
    }
}

// Some editors start a UTF-8 file with a byte-order mark; it says how the text
// is encoded, not what it holds, so such a file loads.
TEST_F(RecordFileTest, ByteOrderMarkAtTheStartIsSkipped) {
    const std::string path = PathOf("marked.zdk");
    // Only loading from a file skips the mark: the same text handed straight to ParseRecord is
    // refused, as the case ByteOrderMarkInTheText shows. The literal is split because \xbf would
    // otherwise take in the 2 as a further hex digit.
    Write(path,
          "\xef\xbb\xbf"
          "2 5 6");
    std::vector<CellIndex> moves;
    std::string error;
    ASSERT_TRUE(LoadRecordFile(path, moves, error)) << error;
    EXPECT_EQ(moves, Cells({5, 6}));
}

TEST_F(RecordFileTest, EmptyFileIsRefusedAndTheMovesKept) {
    const std::string path = PathOf("empty.zdk");
    Write(path, "");
    std::vector<CellIndex> moves = kPrevious;
    std::string error;
    EXPECT_FALSE(LoadRecordFile(path, moves, error));
    EXPECT_EQ(moves, kPrevious);
    EXPECT_NE(error.find("empty.zdk"), std::string::npos) << error;
    EXPECT_NE(error.find("空です"), std::string::npos) << error;
}

TEST_F(RecordFileTest, OversizedFileIsRefused) {
    const std::string path = PathOf("huge.zdk");
    // A "0" followed by 2097152 blanks is a valid empty record, so its size is the only reason to
    // refuse it.
    Write(path, "0" + std::string(2 << 20, ' '));
    std::vector<CellIndex> moves = kPrevious;
    std::string error;
    EXPECT_FALSE(LoadRecordFile(path, moves, error));
    EXPECT_EQ(moves, kPrevious);
    EXPECT_NE(error.find("大きすぎ"), std::string::npos) << error;
}

// A write that fails half way (the file size limit stands in for a full disk)
// must leave the earlier file as it was.
TEST_F(RecordFileTest, FailedWriteLeavesTheExistingFileIntact) {
    const std::string path = PathOf("keep.zdk");
    Write(path, "1 5");
    std::vector<CellIndex> many;
    // These moves make 112 bytes of text: 2 for the count 40, 20 for cells 0 to 9 and 90 for cells
    // 10 to 39, each with its blank. That cannot fit into the 8 bytes allowed below.
    for (int c = 0; c < 40; ++c) many.push_back(static_cast<CellIndex>(c));

    // With SIGXFSZ ignored, a write past the limit fails with EFBIG and SaveRecordFile can report
    // it; by default the signal would end the test program.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit small = old;
    small.rlim_cur = 8;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    std::string error;
    // The limit and the handler are put back before the checks, as both belong to the whole
    // process and would reach into later tests.
    const bool saved = SaveRecordFile(path, many, error);
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(saved);
    EXPECT_EQ(Contents(path), "1 5");
    EXPECT_NE(error.find("そのまま"), std::string::npos) << error;
    // Finding a single entry proves that the partly written text was not left behind under another
    // name.
    EXPECT_EQ(FileCount(), 1u);
}

TEST_F(RecordFileTest, SaveIntoAMissingDirectoryFails) {
    std::string error;
    // Saving does not create missing directories; it reports the failure.
    EXPECT_FALSE(SaveRecordFile(PathOf("no/such/dir.zdk"), Cells({1}), error));
    EXPECT_NE(error.find("保存できません"), std::string::npos) << error;
}

TEST_F(RecordFileTest, SaveKeepsPermissionsAndSymbolicLinks) {
    const std::string real = PathOf("real.zdk");
    const std::string link = PathOf("link.zdk");
    Write(real, "0");
    // Set explicitly so that the umask does not decide the mode. These permissions would be lost
    // if saving put a new file in place without carrying them over.
    fs::permissions(real, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    fs::create_symlink(real, link);
    std::string error;
    ASSERT_TRUE(SaveRecordFile(link, Cells({9}), error)) << error;
    // Renaming a new file over link.zdk would turn the link into a plain file and leave the old
    // "0" in real.zdk, so the link and its target are both checked.
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(Contents(real), "1 9");
    EXPECT_EQ(fs::status(real).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

}  // namespace
}  // namespace zandrik
