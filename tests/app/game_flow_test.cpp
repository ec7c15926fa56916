/*
 * Drives games through the main window and checks that the board, the move record, the buttons,
 * the captions and the message boxes stay in step. Moves go in through Play or playAt, and the
 * results are read from the position, the record and the widgets. The board and the record are
 * separate: stepping moves the board along the record, while a new move after a step back cuts off
 * the rest. The messages collected by the fixture show whether a dialog was raised, and how often.
 */
#include "app_test_util.h"

namespace zandrik::test {
namespace {

using platform::DialogType;

const QString kInPlay = QString::fromUtf8("対局中");

TEST_F(GameWindowTest, FirstMoveRecordsAndHandsTheTurnOver) {
    Play({21});
    EXPECT_EQ(Position().MoveCount, 1);
    EXPECT_EQ(Record()[0], 21);
    EXPECT_EQ(RecordLength(), 1);
    EXPECT_TRUE(TheMainWindow->backButton->isEnabled());
    EXPECT_FALSE(TheMainWindow->forwardButton->isEnabled());
    EXPECT_EQ(TheMainWindow->gameStateLabel->text(), kInPlay);
    EXPECT_EQ(TheMainWindow->clientArea->toolTip(), QString::fromUtf8("次は後手（青）の番"));
    Play({22});
    EXPECT_EQ(TheMainWindow->clientArea->toolTip(), QString::fromUtf8("次は先手（赤）の番"));
    EXPECT_TRUE(messages.empty());
}

TEST_F(GameWindowTest, RecordStepsBackAndForthAndANewMoveDropsTheTail) {
    Play({0, 21, 42});
    TheMainWindow->stepBack();
    // Two steps back leave one stone on the board while the record still holds three moves, which
    // is why both directions are open.
    TheMainWindow->stepBack();
    EXPECT_EQ(Stones(), 1);
    EXPECT_EQ(RecordLength(), 3);
    EXPECT_TRUE(TheMainWindow->forwardButton->isEnabled());
    EXPECT_TRUE(TheMainWindow->backButton->isEnabled());
    TheMainWindow->stepForward();
    EXPECT_EQ(Stones(), 2);
    EXPECT_EQ(Position().Cells[21], 2);
    EXPECT_TRUE(TheMainWindow->forwardButton->isEnabled());
    Play({5});
    EXPECT_EQ(RecordLength(), 3);
    // With two stones on the board the new move takes index 2, in place of 42. The length is 3
    // before and after, so the entry itself has to be checked.
    EXPECT_EQ(Record()[2], 5);
    EXPECT_FALSE(TheMainWindow->forwardButton->isEnabled());
    EXPECT_EQ(Position().Cells[42], 0);
}

TEST_F(GameWindowTest, RecordButtonsStepByRealClicks) {
    Play({0, 21});
    // A click on a disabled button does nothing, so these clicks also prove that the buttons were
    // enabled in time, which a direct call would not show.
    QTest::mouseClick(TheMainWindow->backButton, Qt::LeftButton);
    EXPECT_EQ(Stones(), 1);
    QTest::mouseClick(TheMainWindow->forwardButton, Qt::LeftButton);
    EXPECT_EQ(Stones(), 2);
    EXPECT_FALSE(TheMainWindow->forwardButton->isEnabled());
}

TEST_F(GameWindowTest, BackToTheEmptyBoardAndNoFurther) {
    Play({0});
    TheMainWindow->stepBack();
    EXPECT_EQ(Position().MoveCount, 0);
    EXPECT_FALSE(TheMainWindow->backButton->isEnabled());
    EXPECT_TRUE(TheMainWindow->forwardButton->isEnabled());
    // Called directly, past the disabled button, so stepBack itself has to stop at the empty
    // board.
    TheMainWindow->stepBack();
    EXPECT_EQ(Position().MoveCount, 0);
    EXPECT_EQ(RecordLength(), 1);
}

TEST_F(GameWindowTest, ForwardAtTheEndOfTheRecordDoesNothing) {
    Play({0, 21});
    TheMainWindow->stepForward();
    EXPECT_EQ(Position().MoveCount, 2);
    EXPECT_EQ(Stones(), 2);
}

TEST_F(GameWindowTest, SteppingOutOfAWonGameAndBackWithoutAMessage) {
    Play({0, 16, 1, 17, 2, 18, 3});
    ASSERT_EQ(messages.size(), 1u);
    // Noted while the game is won, because after the step back there is no winning line to ask the
    // board for.
    const LineIndex line = Position().WinningLine;
    TheMainWindow->stepBack();
    EXPECT_EQ(Position().Result, InPlay);
    EXPECT_EQ(TheMainWindow->gameStateLabel->text(), kInPlay);
    EXPECT_FALSE(LineDrawnIn(line, platform::Red));
    TheMainWindow->stepForward();
    EXPECT_EQ(Position().Result, FirstWon);
    EXPECT_EQ(TheMainWindow->gameStateLabel->text(), QString::fromUtf8("先手の勝"));
    EXPECT_TRUE(LineDrawnIn(line, platform::Red));
    // Still the one message from the winning move: coming back to a won position shows the caption
    // and the line again but no second dialog.
    EXPECT_EQ(messages.size(), 1u);
}

struct EndCase {
    const char* name;
    std::vector<int> moves;
    GameResult result;
    const char* caption;
    const char* message;
    // GoogleTest finds this through argument-dependent lookup and prints the case's name in a
    // failure instead of the raw bytes of the struct.
    friend void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }
};

class GameEndTest : public GameWindowTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(GameEndTest, CaptionAndMessageOfTheResult) {
    const EndCase& c = GetParam();
    for (int cell : c.moves) {
        // Checked before each move, so a verdict that comes too early fails at the move after it
        // and is not mistaken for the final one.
        ASSERT_TRUE(messages.empty()) << "a message before the last move";
        TheMainWindow->playAt(static_cast<CellIndex>(cell));
    }
    ASSERT_EQ(Position().Result, c.result);
    EXPECT_EQ(TheMainWindow->gameStateLabel->text(), QString::fromUtf8(c.caption));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, c.message);
    EXPECT_EQ(messages[0].type, DialogType::Information);
}

// The draw fills the board with 64 moves, so its result may come only with the last stone. Its
// caption and its message differ by one character, hence the separate fields. The names returned
// by the lambda become part of the test names and must be unique.
INSTANTIATE_TEST_SUITE_P(
    Results, GameEndTest,
    ::testing::Values(
        EndCase{"FirstWins", {0, 16, 1, 17, 2, 18, 3}, FirstWon, "先手の勝", "先手の勝です"},
        EndCase{"SecondWins", {0, 16, 1, 17, 2, 18, 48, 19}, SecondWon, "後手の勝", "後手の勝です"},
        EndCase{
            "Draw",
            {49, 48, 3,  33, 37, 22, 32, 51, 60, 0,  63, 15, 12, 36, 20, 53, 52, 21, 38, 4, 5, 41,
             26, 42, 25, 24, 40, 44, 54, 8,  35, 43, 47, 58, 57, 56, 11, 9,  59, 55, 39, 7, 1, 27,
             23, 28, 31, 16, 17, 19, 10, 6,  2,  18, 34, 50, 14, 46, 30, 62, 61, 29, 45, 13},
            Draw,
            "引き分",
            "引き分け"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameWindowTest, PlayingAnOccupiedCellIsRefusedWithAnError) {
    Play({0, 21});
    const Board before = Position();
    TheMainWindow->playAt(21);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Fatal Error! そこには打てません。");
    EXPECT_EQ(messages[0].type, DialogType::Error);
    // The comparison covers the whole board, so a refused move may not leave even a changed
    // counter or last move behind.
    EXPECT_EQ(std::memcmp(&before, &Position(), sizeof before), 0);
    EXPECT_EQ(RecordLength(), 2);
    EXPECT_FALSE(TheMainWindow->forwardButton->isEnabled());
}

TEST_F(GameWindowTest, PlayingACellOffTheBoardIsRefusedLikeAnOccupiedOne) {
    Play({0});
    const Board before = Position();
    // Cells run from 0 to 63, so 64 is the first index past the end and 255 lies far beyond it.
    // Each try raises an error of its own, which makes two messages.
    TheMainWindow->playAt(64);
    TheMainWindow->playAt(255);
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[1].text, "Fatal Error! そこには打てません。");
    EXPECT_EQ(std::memcmp(&before, &Position(), sizeof before), 0);
    EXPECT_EQ(RecordLength(), 1);
}

TEST_F(GameWindowTest, ClearKeepsTheLevelsAndEmptiesTheMessages) {
    Play({0, 21});
    TheMainWindow->firstLevelBox->setCurrentIndex(3);
    Messages()->Output(QStringLiteral("text\r\n"));
    TheMainWindow->clearAction->trigger();
    EXPECT_EQ(Position().MoveCount, 0);
    EXPECT_EQ(RecordLength(), 0);
    EXPECT_FALSE(TheMainWindow->backButton->isEnabled());
    EXPECT_FALSE(TheMainWindow->forwardButton->isEnabled());
    EXPECT_EQ(TheMainWindow->firstLevelBox->currentIndex(), 3);
    // The session numbers the sides from 1, so level(1) has to match the first player's box.
    EXPECT_EQ(Session().level(1), 3);
    EXPECT_TRUE(Messages()->textBox->toPlainText().isEmpty());
    EXPECT_EQ(CountColor(platform::Red), 0);
}

TEST_F(GameWindowTest, CurrentLevelFollowsTheBoxOfTheSideToMove) {
    TheMainWindow->firstLevelBox->setCurrentIndex(3);
    TheMainWindow->secondLevelBox->setCurrentIndex(1);
    EXPECT_EQ(TheMainWindow->currentLevel(), 3);
    TheMainWindow->playAt(0);
    EXPECT_EQ(TheMainWindow->currentLevel(), 1);
    // Index -1 is Qt's value for a combo box with nothing selected. currentLevel passes it on
    // unchanged, so callers must be ready for a negative level.
    TheMainWindow->secondLevelBox->setCurrentIndex(-1);
    EXPECT_EQ(TheMainWindow->currentLevel(), -1);
}

}  // namespace
}  // namespace zandrik::test
