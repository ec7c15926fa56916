// The keyboard as a player meets it, through real key events delivered to
// the window as the desktop delivers them (shortcuts first, then the
// control with the focus): every key the window uses does its one thing
// whichever control has the focus, the level boxes change only when opened,
// the cursor goes the way the keys point, and a whole game is played by
// keys alone.
#include <QAbstractItemView>
#include <QApplication>
#include <QStatusBar>
#include <QWheelEvent>

#include <optional>

#include "app/how_to_play_window.h"
#include "app_test_util.h"

namespace zandrik::test {
namespace {

// A key as the desktop delivers it: to the window, which hands it to the
// shortcuts and then to the control with the focus.
void SendKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(TheMainWindow->windowHandle(), key, modifiers);
}

HowToPlayWindow* OpenHowToPlay() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* window = qobject_cast<HowToPlayWindow*>(widget);
        if (window != nullptr && window->isVisible()) return window;
    }
    return nullptr;
}

class KeyboardTest : public GameWindowTest {
  protected:
    void SetUp() override {
        GameWindowTest::SetUp();
        TheMainWindow->statusBar()->clearMessage();
        TheMainWindow->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(TheMainWindow));
    }
    void TearDown() override {
        TheMainWindow->stopComputerPlayer();
        if (HowToPlayWindow* help = OpenHowToPlay()) help->close();
        GameWindowTest::TearDown();
    }

    static CellCoord CursorAt() { return CoordOf(TheMainWindow->cursor().cell()); }

    // Moves the cursor to `target` with the arrows and PageUp/PageDown, in
    // the default view: → is +x, ↑ is +y, PageDown the next layer down.
    static void CursorTo(CellIndex target) {
        if (!TheMainWindow->cursor().shown()) SendKey(Qt::Key_Right);  // shows it
        const CellCoord to = CoordOf(target);
        for (CellCoord at = CursorAt(); at.x != to.x; at = CursorAt())
            SendKey(at.x < to.x ? Qt::Key_Right : Qt::Key_Left);
        for (CellCoord at = CursorAt(); at.y != to.y; at = CursorAt())
            SendKey(at.y < to.y ? Qt::Key_Up : Qt::Key_Down);
        for (CellCoord at = CursorAt(); at.z != to.z; at = CursorAt())
            SendKey(at.z < to.z ? Qt::Key_PageDown : Qt::Key_PageUp);
    }
};

// ---- Every key, with the focus on each control -----------------------------

enum class Effect {
    None,
    CursorLeft,
    CursorRight,
    CursorUp,
    CursorDown,
    LayerUp,
    LayerDown,
    Play,
    ToStart,
    ToEnd,
    StepBack,
    StepForward,
    TiltMore,
    TiltLess,
    TurnLeft,
    TurnRight,
    HowToPlay,
    Start,
};

struct KeyCase {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    Effect effect;
};

const KeyCase kKeyCases[] = {
    {"Left", Qt::Key_Left, Qt::NoModifier, Effect::CursorLeft},
    {"Right", Qt::Key_Right, Qt::NoModifier, Effect::CursorRight},
    {"Up", Qt::Key_Up, Qt::NoModifier, Effect::CursorUp},
    {"Down", Qt::Key_Down, Qt::NoModifier, Effect::CursorDown},
    {"PageUp", Qt::Key_PageUp, Qt::NoModifier, Effect::LayerUp},
    {"PageDown", Qt::Key_PageDown, Qt::NoModifier, Effect::LayerDown},
    {"Return", Qt::Key_Return, Qt::NoModifier, Effect::Play},
    {"KeypadEnter", Qt::Key_Enter, Qt::KeypadModifier, Effect::Play},
    {"Space", Qt::Key_Space, Qt::NoModifier, Effect::Play},
    {"Home", Qt::Key_Home, Qt::NoModifier, Effect::ToStart},
    {"End", Qt::Key_End, Qt::NoModifier, Effect::ToEnd},
    {"AltLeft", Qt::Key_Left, Qt::AltModifier, Effect::StepBack},
    {"AltRight", Qt::Key_Right, Qt::AltModifier, Effect::StepForward},
    {"Digit2", Qt::Key_2, Qt::NoModifier, Effect::TiltMore},
    {"Digit8", Qt::Key_8, Qt::NoModifier, Effect::TiltLess},
    {"Digit4", Qt::Key_4, Qt::NoModifier, Effect::TurnLeft},
    {"Digit6", Qt::Key_6, Qt::NoModifier, Effect::TurnRight},
    {"Digit0", Qt::Key_0, Qt::NoModifier, Effect::None},
    {"Digit1", Qt::Key_1, Qt::NoModifier, Effect::None},
    {"Digit3", Qt::Key_3, Qt::NoModifier, Effect::None},
    {"Digit5", Qt::Key_5, Qt::NoModifier, Effect::None},
    {"Digit7", Qt::Key_7, Qt::NoModifier, Effect::None},
    {"Digit9", Qt::Key_9, Qt::NoModifier, Effect::None},
    {"Escape", Qt::Key_Escape, Qt::NoModifier, Effect::None},
    {"F1", Qt::Key_F1, Qt::NoModifier, Effect::HowToPlay},
    {"F2", Qt::Key_F2, Qt::NoModifier, Effect::None},
    {"F5", Qt::Key_F5, Qt::NoModifier, Effect::Start},
    {"F12", Qt::Key_F12, Qt::NoModifier, Effect::None},
};

struct Snapshot {
    int first, second;
    std::vector<CellIndex> record;
    int moveCount;
    double tilt, turn;
    CellIndex cursor;
    bool helpOpen;

    static Snapshot Take() {
        return {TheMainWindow->firstLevelBox->currentIndex(),
                TheMainWindow->secondLevelBox->currentIndex(),
                Record(),
                Position().MoveCount,
                View().tilt(),
                View().turn(),
                TheMainWindow->cursor().cell(),
                OpenHowToPlay() != nullptr};
    }
};

CellIndex Cell(int x, int y, int z) {
    return CellOf(x, y, z);
}

// The game of each case: four moves, stepped back to the third, so that
// every record key has somewhere to go; the cursor shown on (2,1,2), empty,
// with room on every side.
constexpr CellIndex kCursorCell = 2 + 4 * 1 + 16 * 2;

void SetUpCase(int firstLevel, int secondLevel) {
    TheMainWindow->stopComputerPlayer();
    TheMainWindow->firstLevelBox->setCurrentIndex(firstLevel);
    TheMainWindow->secondLevelBox->setCurrentIndex(secondLevel);
    View().setAngles(InitialTiltAngle, InitialTurnAngle);
    TheMainWindow->resetGame();
    for (int cell : {0, 21, 42, 5}) TheMainWindow->playAt(static_cast<CellIndex>(cell));
    TheMainWindow->stepBack();
    TheMainWindow->stepBack();
    TheMainWindow->cursor().place(kCursorCell);
    TheMainWindow->cursor().show();
}

// What the game must look like after the key, from what it was before.
void ExpectEffect(Effect effect, const Snapshot& before, bool humanToMove) {
    const Snapshot after = Snapshot::Take();
    const CellCoord c = CoordOf(before.cursor);
    std::optional<CellIndex> cursor = before.cursor;
    std::vector<CellIndex> record = before.record;
    int moveCount = before.moveCount;
    double tilt = before.tilt;
    double turn = before.turn;
    bool help = false;
    switch (effect) {
        case Effect::None: break;
        case Effect::CursorLeft: cursor = Cell(c.x - 1, c.y, c.z); break;
        case Effect::CursorRight: cursor = Cell(c.x + 1, c.y, c.z); break;
        case Effect::CursorUp: cursor = Cell(c.x, c.y + 1, c.z); break;
        case Effect::CursorDown: cursor = Cell(c.x, c.y - 1, c.z); break;
        case Effect::LayerUp: cursor = Cell(c.x, c.y, c.z - 1); break;
        case Effect::LayerDown: cursor = Cell(c.x, c.y, c.z + 1); break;
        case Effect::Play:
            if (humanToMove) {
                // The human's move, then the computer's answer.
                ASSERT_EQ(after.moveCount, before.moveCount + 2);
                EXPECT_EQ(after.record[before.moveCount], before.cursor);
                record = after.record;
                moveCount = after.moveCount;
            }
            break;
        case Effect::ToStart: moveCount = 0; break;
        case Effect::ToEnd: moveCount = static_cast<int>(before.record.size()); break;
        case Effect::StepBack: moveCount -= 1; break;
        case Effect::StepForward: moveCount += 1; break;
        case Effect::TiltMore: tilt += 2; break;
        case Effect::TiltLess: tilt -= 2; break;
        case Effect::TurnLeft: turn -= 5; break;
        case Effect::TurnRight: turn += 5; break;
        case Effect::HowToPlay: help = true; break;
        case Effect::Start:
            if (!humanToMove) {
                // The waiting computer plays its move; the human is next.
                ASSERT_EQ(after.moveCount, before.moveCount + 1);
                record = after.record;
                moveCount = after.moveCount;
            }
            break;
    }
    EXPECT_EQ(after.record, record);
    EXPECT_EQ(after.moveCount, moveCount);
    EXPECT_EQ(after.tilt, tilt);
    EXPECT_EQ(after.turn, turn);
    EXPECT_EQ(after.cursor, *cursor);
    EXPECT_EQ(after.helpOpen, help);
}

TEST_F(KeyboardTest, EveryWindowKeyActsOnTheGameWhicheverControlHasTheFocus) {
    // Every control of the window that can hold the focus, and the window
    // itself.
    std::vector<QWidget*> targets{TheMainWindow};
    for (QWidget* widget : TheMainWindow->findChildren<QWidget*>()) {
        if (widget->focusPolicy() != Qt::NoFocus && widget->isVisibleTo(TheMainWindow) &&
            widget->window() == TheMainWindow)
            targets.push_back(widget);
    }
    ASSERT_NE(std::find(targets.begin(), targets.end(), TheMainWindow->clientArea), targets.end());
    ASSERT_NE(std::find(targets.begin(), targets.end(), TheMainWindow->firstLevelBox), targets.end());
    ASSERT_NE(std::find(targets.begin(), targets.end(), TheMainWindow->secondLevelBox), targets.end());

    // Each box holds a level that some key would move it from in either
    // direction; in the first setting the human is to move, in the second
    // the computer, which waits for スタート.
    struct Levels {
        int first, second;
        bool humanToMove;
    };
    for (const Levels levels : {Levels{0, 2, true}, Levels{2, 0, false}}) {
        for (QWidget* target : targets) {
            for (const KeyCase& c : kKeyCases) {
                SCOPED_TRACE(std::string(c.name) + " with the focus on " +
                             target->metaObject()->className() + " " +
                             target->objectName().toStdString() + ", levels " +
                             std::to_string(levels.first) + "/" + std::to_string(levels.second));
                SetUpCase(levels.first, levels.second);
                target->setFocus();
                ASSERT_EQ(QApplication::focusWidget(), target);
                const Snapshot before = Snapshot::Take();
                SendKey(c.key, c.modifiers);
                ASSERT_TRUE(WaitFor([] { return TheMainWindow->computerPlayerIdle(); }, 20));
                QCoreApplication::processEvents();
                EXPECT_EQ(TheMainWindow->firstLevelBox->currentIndex(), levels.first);
                EXPECT_EQ(TheMainWindow->secondLevelBox->currentIndex(), levels.second);
                EXPECT_FALSE(TheMainWindow->firstLevelBox->view()->isVisible());
                EXPECT_FALSE(TheMainWindow->secondLevelBox->view()->isVisible());
                ExpectEffect(c.effect, before, levels.humanToMove);
                if (HowToPlayWindow* help = OpenHowToPlay()) {
                    help->close();
                    TheMainWindow->activateWindow();
                    ASSERT_TRUE(QTest::qWaitForWindowActive(TheMainWindow));
                }
            }
        }
    }
}

// 遊び方 names every key of the table that does something, as a player
// reads it.
TEST_F(KeyboardTest, HowToPlayNamesEveryKeyOfTheBoard) {
    const QString help = HowToPlayText();
    for (const KeyCase& c : kKeyCases) {
        if (c.effect == Effect::None) continue;
        QString name = QKeySequence(c.key | (c.modifiers & ~Qt::KeypadModifier)).toString(QKeySequence::PortableText);
        name.replace(QStringLiteral("Left"), QString::fromUtf8("←"))
            .replace(QStringLiteral("Right"), QString::fromUtf8("→"))
            .replace(QStringLiteral("Up"), QString::fromUtf8("↑"))
            .replace(QStringLiteral("Down"), QString::fromUtf8("↓"))
            .replace(QStringLiteral("Pg↑"), QStringLiteral("PageUp"))
            .replace(QStringLiteral("Pg↓"), QStringLiteral("PageDown"))
            .replace(QStringLiteral("Return"), QStringLiteral("Enter"))
            .replace(QStringLiteral("Space"), QString::fromUtf8("スペース"));
        EXPECT_TRUE(help.contains(name)) << c.name << ": " << name.toStdString();
    }
}

TEST_F(KeyboardTest, TheBoardHasTheKeyboardAtStartAndTabReachesTheLevelBoxes) {
    TheMainWindow->clientArea->setFocus();
    SendKey(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), TheMainWindow->firstLevelBox);
    SendKey(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), TheMainWindow->secondLevelBox);
    // A click on the board takes the keyboard back.
    Click(5, 390);
    EXPECT_EQ(QApplication::focusWidget(), TheMainWindow->clientArea);
}

// The deliberate way: F4 or Alt+↓ opens a focused box, and inside the open
// list the arrows and Enter choose.
TEST_F(KeyboardTest, ALevelBoxChangesWhenOpenedAndNeverByTheWheel) {
    struct Opener {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    };
    for (const Opener opener : {Opener{Qt::Key_F4, Qt::NoModifier}, Opener{Qt::Key_Down, Qt::AltModifier}}) {
        QComboBox* box = TheMainWindow->secondLevelBox;
        box->setCurrentIndex(0);
        box->setFocus();
        SendKey(opener.key, opener.modifiers);
        ASSERT_TRUE(WaitFor([box] { return box->view()->isVisible(); }, 5));
        QWidget* list = box->view();
        QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Return);
        EXPECT_TRUE(WaitFor([box] { return !box->view()->isVisible(); }, 5));
        EXPECT_EQ(box->currentIndex(), 2);
        EXPECT_EQ(Session().level(2), 2);
        // Closed again, the box lets the keys by once more.
        SendKey(Qt::Key_Up);
        EXPECT_EQ(box->currentIndex(), 2);
    }

    QComboBox* box = TheMainWindow->firstLevelBox;
    box->setFocus();
    const QPoint middle = box->rect().center();
    for (const int steps : {-120, 120}) {
        QWheelEvent wheel(middle, box->mapToGlobal(middle), QPoint(), QPoint(0, steps), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(box, &wheel);
        EXPECT_EQ(box->currentIndex(), 0) << "wheel " << steps;
    }
}

// ---- The cursor --------------------------------------------------------------

// Under every view the keys' turn allows, → moves the cursor to the right on
// the picture and ↑ upwards, and they move along different axes.
TEST_F(KeyboardTest, TheArrowsMoveTheCursorTheWayTheyPointOnThePicture) {
    for (double turn = 0; turn <= 90; turn += 5) {
        for (const double tilt : {10.0, 20.0, 30.0}) {
            SCOPED_TRACE("tilt " + std::to_string(tilt) + " turn " + std::to_string(turn));
            SetAngles(tilt, turn);
            struct Step {
                Qt::Key key;
                int dxSign, dySign;  // where the cursor's centre must go on the picture
            };
            for (const Step step : {Step{Qt::Key_Right, 1, 0}, Step{Qt::Key_Left, -1, 0},
                                    Step{Qt::Key_Up, 0, -1}, Step{Qt::Key_Down, 0, 1}}) {
                TheMainWindow->cursor().place(21);  // (1,1,1): room on every side
                TheMainWindow->cursor().show();
                const PixelPoint from = View().cellCentre(21);
                SendKey(step.key);
                const CellIndex to = TheMainWindow->cursor().cell();
                ASSERT_NE(to, 21) << "key " << step.key;
                EXPECT_EQ(CoordOf(to).z, 1);
                const PixelPoint at = View().cellCentre(to);
                const int dx = at.x - from.x;
                const int dy = at.y - from.y;
                if (step.dxSign != 0) {
                    EXPECT_GT(dx * step.dxSign, 0) << "key " << step.key;
                    EXPECT_GE(std::abs(dx), std::abs(dy)) << "mostly across";
                } else {
                    EXPECT_GT(dy * step.dySign, 0) << "key " << step.key;
                }
            }
        }
    }
    // Layers: PageUp goes towards the top layer, drawn above.
    SetAngles(InitialTiltAngle, InitialTurnAngle);
    TheMainWindow->cursor().place(21);
    SendKey(Qt::Key_PageUp);
    EXPECT_EQ(TheMainWindow->cursor().cell(), 5);
    EXPECT_LT(View().cellCentre(5).y, View().cellCentre(21).y);
}

TEST_F(KeyboardTest, TheFirstKeyShowsTheCursorWhereItIsAndTheEdgesHoldIt) {
    TheMainWindow->cursor().place(0);
    ASSERT_FALSE(TheMainWindow->cursor().shown());
    SendKey(Qt::Key_Space);
    EXPECT_TRUE(TheMainWindow->cursor().shown());
    EXPECT_EQ(RecordLength(), 0) << "a cell not yet seen is not played";
    EXPECT_EQ(TheMainWindow->cursor().cell(), 0);
    for (const Qt::Key key : {Qt::Key_Left, Qt::Key_Down, Qt::Key_PageUp}) {
        SendKey(key);
        EXPECT_EQ(TheMainWindow->cursor().cell(), 0) << "key " << key;
    }
    TheMainWindow->cursor().place(63);
    for (const Qt::Key key : {Qt::Key_Right, Qt::Key_Up, Qt::Key_PageDown}) {
        SendKey(key);
        EXPECT_EQ(TheMainWindow->cursor().cell(), 63) << "key " << key;
    }
    // A click hides it and leaves it on the clicked cell.
    ClickCentre(42);
    EXPECT_FALSE(TheMainWindow->cursor().shown());
    EXPECT_EQ(TheMainWindow->cursor().cell(), 42);
    EXPECT_EQ(RecordLength(), 1);
}

TEST_F(KeyboardTest, EnterOnAStoneSaysSoAndPlaysNothing) {
    Play({21});
    TheMainWindow->cursor().place(21);
    TheMainWindow->cursor().show();
    SendKey(Qt::Key_Return);
    EXPECT_EQ(RecordLength(), 1);
    EXPECT_EQ(TheMainWindow->statusBar()->currentMessage(), QString::fromUtf8(OccupiedCellWord));
}

// The view turned past a quarter relabels the game; the cursor stays on the
// same place of the picture.
TEST_F(KeyboardTest, TheCursorKeepsItsPlaceWhenTheViewTurnsTheCube) {
    SetAngles(20, 90);
    TheMainWindow->cursor().place(0);
    TheMainWindow->cursor().show();
    const PixelPoint before = View().cellCentre(0);
    SendKey(Qt::Key_6);
    ASSERT_EQ(View().turn(), 5);
    const PixelPoint after = View().cellCentre(TheMainWindow->cursor().cell());
    EXPECT_LE(std::abs(after.x - before.x), 8);
    EXPECT_LE(std::abs(after.y - before.y), 8);
}

// Drawn by the window over the picture: the bitmap is the board alone, the
// screen shows the cursor's colour round the cell.
TEST_F(KeyboardTest, TheCursorIsDrawnOverThePictureNotIntoIt) {
    Play({21});
    const QImage board = View().bitmap().Image().copy();
    const auto violetOnScreen = [] {
        const QImage shown = TheMainWindow->clientArea->grab().toImage();
        int count = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x) {
                const QColor c(shown.pixel(x, y));
                count += c.red() > 100 && c.red() < 200 && c.green() < 60 && c.blue() > 150;
            }
        return count;
    };
    EXPECT_EQ(violetOnScreen(), 0);
    TheMainWindow->cursor().place(21);
    SendKey(Qt::Key_Up);  // shows it on the stone's cell
    EXPECT_GT(violetOnScreen(), 100);
    EXPECT_EQ(View().bitmap().Image(), board) << "the board's picture is untouched";
    TheMainWindow->drawBoard();
    EXPECT_EQ(View().bitmap().Image(), board);
}

// ---- A whole game by keys alone -----------------------------------------------

// The second player set to レベル１ through its box by keys, then every
// move of the first player found and played with the arrows, PageUp,
// PageDown and Enter, until the game is decided; a win is taken whenever
// one is on the board, else a four is blocked, else the first empty cell.
TEST_F(KeyboardTest, AWholeGameAgainstTheComputerByKeysAlone) {
    TheMainWindow->clientArea->setFocus();
    SendKey(Qt::Key_Tab);
    SendKey(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), TheMainWindow->secondLevelBox);
    SendKey(Qt::Key_F4);
    ASSERT_TRUE(WaitFor([] { return TheMainWindow->secondLevelBox->view()->isVisible(); }, 5));
    QTest::keyClick(TheMainWindow->secondLevelBox->view(), Qt::Key_Down);
    QTest::keyClick(TheMainWindow->secondLevelBox->view(), Qt::Key_Return);
    ASSERT_EQ(TheMainWindow->secondLevelBox->currentIndex(), 1);
    ASSERT_EQ(QApplication::focusWidget(), TheMainWindow->secondLevelBox)
        << "the keys of the game reach it from the box too";

    const auto completing = [](Side side) -> int {
        for (int line = 0; line < kLines; ++line) {
            int own = 0;
            int empty = -1;
            for (int k = 0; k < 4; ++k) {
                const CellIndex cell = LineCells[line][k];
                if (Position().Cells[cell] == side) ++own;
                if (Position().Cells[cell] == 0) empty = cell;
            }
            if (own == 3 && empty >= 0) return empty;
        }
        return -1;
    };
    int keyed = 0;
    while (Position().Result == InPlay) {
        ASSERT_TRUE(WaitFor([] { return TheMainWindow->computerPlayerIdle(); }, 30));
        if (Position().Result != InPlay) break;
        ASSERT_EQ(Position().SideToMove, 1);
        int cell = completing(1);
        if (cell < 0) cell = completing(2);
        for (int k = 0; cell < 0 && k < kCells; ++k)
            if (Position().Cells[k] == 0) cell = k;
        CursorTo(static_cast<CellIndex>(cell));
        ASSERT_EQ(TheMainWindow->cursor().cell(), cell);
        const int before = Position().MoveCount;
        SendKey(keyed % 2 == 0 ? Qt::Key_Return : Qt::Key_Space);
        ++keyed;
        ASSERT_EQ(Record()[before], cell);
        ASSERT_TRUE(WaitFor([] {
            return Position().Result != InPlay ||
                   (TheMainWindow->computerPlayerIdle() && Position().SideToMove == 1);
        }, 30));
    }
    EXPECT_NE(Position().Result, InPlay);
    EXPECT_EQ(keyed, (Position().MoveCount + 1) / 2) << "every first-player move by keys";
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.back().type, platform::DialogType::Information) << "the result box";
    // Alt+← takes the last move back, Home goes to the start: all by keys.
    ASSERT_TRUE(WaitFor([] { return TheMainWindow->computerPlayerIdle(); }, 30));
    const int end = Position().MoveCount;
    SendKey(Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(Position().MoveCount, end - 1);
    SendKey(Qt::Key_Home);
    EXPECT_EQ(Position().MoveCount, 0);
    EXPECT_EQ(TheMainWindow->secondLevelBox->currentIndex(), 1);
}

}  // namespace
}  // namespace zandrik::test
