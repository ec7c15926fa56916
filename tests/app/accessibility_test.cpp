// The board through Qt's accessibility interfaces, as a screen reader's
// bridge reads it: 64 named cells where they are drawn, the cursor's cell
// focused, a cell pressed to play it. The offscreen platform has no bridge
// to announce changes to; app.accessibility_atspi hears them on a desktop's
// accessibility bus.
#include <QAccessible>
#include <QTest>

#include "app/board_accessible.h"
#include "app_test_util.h"

namespace zandrik::test {
namespace {

class AccessibilityTest : public GameWindowTest {
  protected:
    void SetUp() override {
        GameWindowTest::SetUp();
        board = QAccessible::queryAccessibleInterface(TheMainWindow->clientArea);
        ASSERT_NE(board, nullptr);
    }
    QString CellName(int cell) const { return board->child(cell)->text(QAccessible::Name); }

    QAccessibleInterface* board = nullptr;
};

TEST_F(AccessibilityTest, TheBoardHasSixtyFourNamedCells) {
    ASSERT_EQ(board->childCount(), 64);
    EXPECT_EQ(CellName(0), U("(0,0,0) 空き"));
    EXPECT_EQ(CellName(6), U("(2,1,0) 空き"));
    EXPECT_EQ(CellName(63), U("(3,3,3) 空き"));
    Play({6, 63});
    EXPECT_EQ(CellName(6), U("(2,1,0) 先手"));
    EXPECT_EQ(CellName(63), U("(3,3,3) 後手"));
    for (int cell = 0; cell < 64; ++cell) {
        QAccessibleInterface* child = board->child(cell);
        EXPECT_EQ(board->indexOfChild(child), cell);
        EXPECT_EQ(child->parent(), board);
        EXPECT_EQ(child->role(), QAccessible::Button);
        EXPECT_TRUE(board->rect().contains(child->rect().center())) << cell;
        EXPECT_EQ(child->state().disabled, cell == 6 || cell == 63) << cell;
    }
}

TEST_F(AccessibilityTest, EachCellLiesWhereItIsDrawn) {
    for (int cell : {0, 21, 42, 63}) {
        const QRect rect = board->child(cell)->rect();
        EXPECT_EQ(board->childAt(rect.center().x(), rect.center().y()), board->child(cell)) << cell;
    }
}

TEST_F(AccessibilityTest, PressingACellPlaysIt) {
    QAccessibleActionInterface* action = board->child(21)->actionInterface();
    ASSERT_NE(action, nullptr);
    ASSERT_TRUE(action->actionNames().contains(QAccessibleActionInterface::pressAction()));
    action->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(Position().Cells[21], 1);
    EXPECT_EQ(CellName(21), U("(1,1,1) 先手"));
    // An occupied cell is not played again.
    action->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(Position().MoveCount, 1);
}

TEST_F(AccessibilityTest, TheCursorsCellHasTheFocus) {
    TheMainWindow->clientArea->setFocus();
    QTest::keyClick(TheMainWindow->clientArea, Qt::Key_Right);  // shows the cursor
    QTest::keyClick(TheMainWindow->clientArea, Qt::Key_Right);
    const int cell = TheMainWindow->cursor().cell();
    if (!TheMainWindow->clientArea->hasFocus())
        GTEST_SKIP() << "no keyboard focus on this platform";
    EXPECT_TRUE(board->child(cell)->state().focused);
    for (int other = 0; other < 64; ++other) {
        if (other != cell) {
            EXPECT_FALSE(board->child(other)->state().focused) << other;
        }
    }
}

}  // namespace
}  // namespace zandrik::test
