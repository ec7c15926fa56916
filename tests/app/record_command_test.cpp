// Saving and loading the live game's record: the whole record with its redo
// tail goes out, a loaded record waits at move 0, and a file the game cannot
// hold is refused with the game left exactly as it was.
#include <QDir>
#include <QTemporaryDir>

#include <fstream>
#include <sstream>

#include "app_test_util.h"

namespace zandrik::test {
namespace {

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteAll(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

class RecordCommandTest : public GameWindowTest {
  protected:
    std::string PathOf(const char* name) const {
        return QDir(dir.path()).filePath(name).toStdString();
    }
    QTemporaryDir dir;
};

TEST_F(RecordCommandTest, SaveWritesTheWholeRecordAndLoadWaitsAtTheStart) {
    Play({21, 42, 0, 5, 63});
    TheMainWindow->stepBack();
    TheMainWindow->stepBack();
    const std::string path = PathOf("game.zdk");
    ASSERT_TRUE(TheMainWindow->saveRecordTo(path));
    EXPECT_EQ(ReadAll(path), "5 21 42 0 5 63");

    TheMainWindow->resetGame();
    ASSERT_TRUE(TheMainWindow->loadRecordFrom(path));
    EXPECT_EQ(RecordLength(), 5);
    EXPECT_EQ(Position().MoveCount, 0);
    EXPECT_TRUE(TheMainWindow->forwardButton->isEnabled());
    for (int k = 0; k < 5; ++k) TheMainWindow->stepForward();
    EXPECT_EQ(Position().MoveCount, 5);
    EXPECT_EQ(Position().Cells[63], 1);
    EXPECT_FALSE(TheMainWindow->forwardButton->isEnabled());
    EXPECT_TRUE(messages.empty());
}

TEST_F(RecordCommandTest, EmptyGameSavesAsZeroAndLoadsWithNextDisabled) {
    const std::string path = PathOf("empty.zdk");
    ASSERT_TRUE(TheMainWindow->saveRecordTo(path));
    EXPECT_EQ(ReadAll(path), "0");
    Play({1});
    ASSERT_TRUE(TheMainWindow->loadRecordFrom(path));
    EXPECT_EQ(RecordLength(), 0);
    EXPECT_EQ(Position().MoveCount, 0);
    EXPECT_FALSE(TheMainWindow->forwardButton->isEnabled());
}

TEST_F(RecordCommandTest, RecordOverSeveralLinesLoads) {
    const std::string path = PathOf("lines.zdk");
    WriteAll(path, "2\r\n5 6");
    ASSERT_TRUE(TheMainWindow->loadRecordFrom(path));
    ASSERT_EQ(RecordLength(), 2);
    EXPECT_EQ(Record()[0], 5);
    EXPECT_EQ(Record()[1], 6);
}

// Each text breaks the limits of the game in its own way.
class RefusedRecordTest : public RecordCommandTest,
                          public ::testing::WithParamInterface<const char*> {};

TEST_P(RefusedRecordTest, LeavesTheGameAndTheWindowAsTheyWere) {
    Play({0, 21, 42});
    TheMainWindow->stepBack();
    const Board board = Position();
    const std::vector<CellIndex> record = Record();
    const bool prev = TheMainWindow->backButton->isEnabled();
    const bool next = TheMainWindow->forwardButton->isEnabled();
    const QImage picture = View().bitmap().Image().copy();

    const std::string path = PathOf("bad.zdk");
    WriteAll(path, GetParam());
    EXPECT_FALSE(TheMainWindow->loadRecordFrom(path));

    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].type, platform::DialogType::Error);
    EXPECT_FALSE(messages[0].text.empty());
    EXPECT_EQ(std::memcmp(&board, &Position(), sizeof(Board)), 0);
    EXPECT_EQ(Record(), record);
    EXPECT_EQ(TheMainWindow->backButton->isEnabled(), prev);
    EXPECT_EQ(TheMainWindow->forwardButton->isEnabled(), next);
    EXPECT_EQ(View().bitmap().Image(), picture);
}

INSTANTIATE_TEST_SUITE_P(BadFiles, RefusedRecordTest,
                         ::testing::Values("65", "-1", "2 5 64", "2 7 7", "3 1 2", "2 1 2 3",
                                           "2 x 1", "two 1 2",
                                           // the first player wins on line 0 at move 7
                                           "8 0 16 1 17 2 18 3 19",
                                           // no record at all: an empty game is "0"
                                           "", " \r\n"));

TEST_F(RecordCommandTest, MissingFileIsRefusedWithAMessage) {
    Play({9});
    EXPECT_FALSE(TheMainWindow->loadRecordFrom(PathOf("absent.zdk")));
    ASSERT_EQ(messages.size(), 1u);
    // In our own words, saying what was kept; not the system's English.
    EXPECT_NE(messages[0].text.find("ファイルがありません"), std::string::npos) << messages[0].text;
    EXPECT_NE(messages[0].text.find("今の対局はそのままです"), std::string::npos)
        << messages[0].text;
    EXPECT_EQ(messages[0].text.find("No such"), std::string::npos) << messages[0].text;
    EXPECT_EQ(RecordLength(), 1);
    EXPECT_EQ(Position().Cells[9], 1);
}

TEST_F(RecordCommandTest, FailedSaveIsReportedAndKeepsTheGame) {
    Play({9, 10});
    EXPECT_FALSE(TheMainWindow->saveRecordTo(PathOf("no-such-folder/game.zdk")));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].type, platform::DialogType::Error);
    // There was no file to keep: the message must not say one is untouched.
    EXPECT_NE(messages[0].text.find("ファイルは作られていません"), std::string::npos)
        << messages[0].text;
    EXPECT_EQ(messages[0].text.find("元のファイル"), std::string::npos) << messages[0].text;
    EXPECT_EQ(RecordLength(), 2);
}

}  // namespace
}  // namespace zandrik::test
