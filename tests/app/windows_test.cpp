/*
 * Checks the texts, layout, menus and behaviour of the main, state, message and about windows. The
 * first test reads values recorded in Startup, while the others use the GameWindowTest fixture and
 * windows that are reached through shared accessors, so a test that shows a window hides it again.
 * Moves go in through Play, and the results are read back from the labels, the board and the
 * record. The menu tests compare captions after Bare and Captions have removed the access keys. A
 * modal box blocks the command that opens it, so its checks are queued on a timer beforehand.
 */
#include "app_test_util.h"

#include "app/how_to_play_window.h"
#include "app/learning_commands.h"

#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QScreen>
#include <QSet>
#include <QTimer>

namespace zandrik::test {
namespace {

// Uses no fixture: it compares the values held in Startup, and so does not depend on what other
// tests have done to the windows.
TEST(Startup, WindowsStartHiddenWithNoMessagesAndTheDesignCaptions) {
    EXPECT_TRUE(Startup.messageText.isEmpty());
    EXPECT_FALSE(Startup.msgFormVisible);
    EXPECT_FALSE(Startup.form2Visible);
    EXPECT_FALSE(Startup.aboutVisible);
    // The colon here is the full-width one. Once the counters are updated the label reads "空白:76"
    // with a plain colon, so this text also proves that no update has happened yet.
    EXPECT_EQ(Startup.emptyCaption, U("空白：76")) << "design caption before the first update";
    EXPECT_EQ(Startup.level1, 0);
    EXPECT_EQ(Startup.level2, 0);
    EXPECT_EQ(Startup.board.MoveCount, 0);
    EXPECT_EQ(Startup.board.SideToMove, 1);
    // With no move made, all 76 lines of the board are empty.
    EXPECT_EQ(Startup.board.EmptyLines, 76);
    EXPECT_EQ(Startup.tilt, 20);
    EXPECT_EQ(Startup.turn, 30);
    // Cell 0 lies on seven lines, the same seven that leave the empty count after a move there in
    // StateWindowShowsTheCounters.
    EXPECT_EQ(CellLineCount[0], 7) << "line tables built";
}

TEST_F(GameWindowTest, MainWindowLayout) {
    EXPECT_EQ(TheMainWindow->windowTitle(), U("Zandrik"));
    EXPECT_EQ(TheMainWindow->clientArea->size(), QSize(400, 400));
    EXPECT_EQ(TheMainWindow->panel->geometry(), QRect(0, 0, 400, 27));
    EXPECT_EQ(TheMainWindow->firstLevelLabel->text(), U("先手："));
    EXPECT_EQ(TheMainWindow->secondLevelLabel->text(), U("後手："));
    EXPECT_EQ(TheMainWindow->backButton->size(), QSize(41, 20));
    EXPECT_EQ(TheMainWindow->forwardButton->size(), QSize(41, 20));
    // Left to right in the design's order, each at its design x or, where
    // the window font needs the room, just after the control before it.
    const struct {
        QWidget* control;
        int designX;
    } order[] = {{TheMainWindow->gameStateLabel, 16},  {TheMainWindow->firstLevelLabel, 72},
                 {TheMainWindow->firstLevelBox, 104},  {TheMainWindow->secondLevelLabel, 176},
                 {TheMainWindow->secondLevelBox, 208}, {TheMainWindow->backButton, 288},
                 {TheMainWindow->forwardButton, 336}};
    EXPECT_EQ(TheMainWindow->gameStateLabel->x(), 16);
    // Starts at 1 because each control is compared with the one before it. The first control has
    // none, so its x is checked exactly above.
    for (std::size_t i = 1; i < std::size(order); ++i) {
        const QRect before = order[i - 1].control->geometry();
        const QRect here = order[i].control->geometry();
        EXPECT_GE(here.x(), order[i].designX) << i;
        EXPECT_GT(here.x(), before.right()) << i << ": overlaps the control before it";
        // A control may leave its design x only when pushed by its neighbour, and then by a gap of
        // at most 8. QRect's right() is the last column inside, so 1 is added to reach the first
        // free one. If the control before ends at column 111, this one may start anywhere from 112
        // to 120.
        if (here.x() > order[i].designX) {
            EXPECT_LE(here.x(), before.right() + 1 + 8) << i;
        }
    }
    for (QComboBox* box : {TheMainWindow->firstLevelBox, TheMainWindow->secondLevelBox})
        EXPECT_GE(box->width(), 65);
    const QRect last = TheMainWindow->forwardButton->geometry();
    // right() is the last column the button covers, so the width must be greater than it, not just
    // equal, to hold the whole button.
    EXPECT_GT(TheMainWindow->panel->sizeHint().width(), last.right())
        << "the panel's size hint holds all its controls";
    EXPECT_EQ(TheMainWindow->panel->sizeHint().height(), 27);
    EXPECT_EQ(TheMainWindow->firstLevelBox->toolTip(), U("先手（赤）のレベル"));
    EXPECT_EQ(TheMainWindow->secondLevelBox->toolTip(), U("後手（青）のレベル"));
    EXPECT_EQ(TheMainWindow->backButton->toolTip(), U("１手もどす"));
    EXPECT_EQ(TheMainWindow->forwardButton->toolTip(), U("１手進める"));
    EXPECT_FALSE(TheMainWindow->backButton->icon().isNull());
    EXPECT_FALSE(TheMainWindow->forwardButton->icon().isNull());
    const QStringList levels{U("人間"), U("レベル１"), U("レベル２"), U("レベル３"), U("レベル４")};
    for (QComboBox* box : {TheMainWindow->firstLevelBox, TheMainWindow->secondLevelBox}) {
        QStringList items;
        for (int i = 0; i < box->count(); ++i) items << box->itemText(i);
        // Comparing whole lists checks the number and order of the levels as well as their texts.
        EXPECT_EQ(items, levels);
    }
    // QFont's family() gives the name that was asked for, not the font found for it, so this holds
    // on a machine without the font.
    EXPECT_EQ(TheMainWindow->font().family(), U("ＭＳ Ｐゴシック"));
    // The size is set in pixels. A font set in points would give -1 here.
    EXPECT_EQ(TheMainWindow->font().pixelSize(), 12);
}

TEST_F(GameWindowTest, PanelFollowsTheClientWidth) {
    // Both sizes differ from the 400 by 400 default, yet the panel takes over the width alone and
    // keeps its height of 27.
    TheMainWindow->setClientSize(700, 500);
    EXPECT_EQ(TheMainWindow->panel->geometry(), QRect(0, 0, 700, 27));
}

// A caption without its access key: "保存(&S)" is "保存". Separators are left out.
QString Bare(const QAction* action) {
    QString text = action->text();
    // Built once and reused by later calls. The pattern is tied to the end of the text and takes
    // one capital letter or digit, so an access key written anywhere else stays and makes the
    // comparison fail.
    static const QRegularExpression key(QStringLiteral("\\(&[A-Z0-9]\\)$"));
    return text.remove(key);
}

// Keeps the menu's own order. An entry that opens a submenu gives just its caption; the entries
// inside are not listed.
QStringList Captions(const QMenu* menu) {
    QStringList captions;
    for (const QAction* action : menu->actions()) {
        if (!action->isSeparator()) captions << Bare(action);
    }
    return captions;
}

TEST_F(GameWindowTest, MainMenuItems) {
    QStringList menus;
    for (const QAction* action : TheMainWindow->mainMenu->actions()) menus << Bare(action);
    EXPECT_EQ(menus, (QStringList{U("ファイル"), U("棋譜"), U("表示"), U("問題"), U("ヘルプ")}));
    EXPECT_EQ(
        Captions(TheMainWindow->fileMenu),
        (QStringList{U("クリア"), U("スタート"), U("ストップ"), U("保存"), U("読込"), U("終了")}));
    EXPECT_EQ(Captions(TheMainWindow->recordMenu),
              (QStringList{U("最初へ"), U("１手もどす"), U("１手進める"), U("最後へ"),
                           U("待った（自分の手番まで戻す）"), U("解析")}));
    // This menu is found by its position, the fourth on the bar, so moving or adding a menu before
    // it means changing the index.
    EXPECT_EQ(Captions(TheMainWindow->mainMenu->actions()[3]->menu()),
              (QStringList{U("問題を選ぶ..."), U("今日の問題")}));
    EXPECT_EQ(TheMainWindow->learning->reviewAction()->shortcut(),
              QKeySequence(Qt::CTRL | Qt::Key_R));
    EXPECT_EQ(TheMainWindow->learning->choosePuzzleAction()->shortcut(),
              QKeySequence(Qt::CTRL | Qt::Key_P));
    EXPECT_EQ(Captions(TheMainWindow->viewMenu),
              (QStringList{U("メッセージ表示"), U("状態表示"), U("３を警告"), U("ヒント"),
                           U("形勢表示"), U("速さ")}));
    EXPECT_EQ(TheMainWindow->hintAction->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_H));
    EXPECT_TRUE(TheMainWindow->verdictAction->isCheckable());
    EXPECT_EQ(Captions(TheMainWindow->helpMenu), (QStringList{U("遊び方"), U("バージョン情報")}));
    EXPECT_EQ(TheMainWindow->threeWarningAction->toolTip(), U("３を緑の線で表示"));
    EXPECT_FALSE(TheMainWindow->threeWarningAction->isChecked());
}

// 遊び方 names every key a menu command has, written as a player reads it.
TEST_F(GameWindowTest, HowToPlayNamesEveryCommandsKey) {
    const QString help = HowToPlayText();
    // Counts the shortcuts found, so that the test cannot pass by finding none to look for.
    int keys = 0;
    for (const QAction* menu : TheMainWindow->mainMenu->actions()) {
        // Goes one level deep: the entries directly in each menu are visited, those inside a
        // submenu are not. Every entry on the bar must have a menu, as its pointer is used
        // unchecked.
        for (const QAction* action : menu->menu()->actions()) {
            if (action->shortcut().isEmpty()) continue;
            // The portable form does not change with the platform or language, so the help text
            // can be compared with one fixed spelling, such as "Ctrl+R".
            QString key = action->shortcut().toString(QKeySequence::PortableText);
            // The help shows arrow keys as signs, so a shortcut "Ctrl+Left" is looked for as
            // "Ctrl+←".
            key.replace(QStringLiteral("Left"), U("←")).replace(QStringLiteral("Right"), U("→"));
            EXPECT_TRUE(help.contains(key)) << qPrintable(Bare(action) + ": " + key);
            ++keys;
        }
    }
    EXPECT_GE(keys, 14);
}

// Every menu and item has its access key, and no two in one menu share it.
TEST_F(GameWindowTest, EveryMenuItemHasItsOwnAccessKey) {
    // The lambda returns nothing, as an ASSERT inside it requires. A failed ASSERT leaves this one
    // call, and the remaining menus are still checked.
    const auto checkKeys = [](const QList<QAction*>& actions, const QString& where) {
        // A new set for each call, so the same key may be used in two different menus.
        QSet<QChar> seen;
        for (const QAction* action : actions) {
            if (action->isSeparator()) continue;
            const QString text = action->text();
            const qsizetype amp = text.indexOf(QLatin1Char('&'));
            // Must come before the key is read: without an ampersand the index is -1, and the next
            // line would take the first letter of the caption as the key.
            ASSERT_GE(amp, 0) << qPrintable(where + ": " + text);
            // Upper case makes "&s" and "&S" count as the same key, as they are for the user.
            const QChar key = text.at(amp + 1).toUpper();
            EXPECT_FALSE(seen.contains(key)) << qPrintable(where + ": " + text);
            seen.insert(key);
        }
    };
    checkKeys(TheMainWindow->mainMenu->actions(), U("menu bar"));
    for (const QAction* item : TheMainWindow->mainMenu->actions())
        checkKeys(item->menu()->actions(), item->menu()->title());
}

TEST_F(GameWindowTest, ViewMenuShowsTheOtherWindows) {
    TheMainWindow->messageWindowAction->trigger();
    EXPECT_TRUE(Messages()->isVisible());
    TheMainWindow->stateWindowAction->trigger();
    EXPECT_TRUE(StateWin()->isVisible());
    // The windows are shared between tests, so they are hidden again, as they were at the start.
    Messages()->hide();
    StateWin()->hide();
}

TEST_F(GameWindowTest, ThreadCommandsChangeNothingYet) {
    Play({0, 21});
    // A copy is needed, since Position() refers to the live board and would otherwise be compared
    // with itself.
    const Board before = Position();
    TheMainWindow->startAction->trigger();
    TheMainWindow->stopAction->trigger();
    // Compares the whole Board byte by byte, so a change in a field that has no check of its own
    // is noticed too.
    EXPECT_EQ(std::memcmp(&before, &Position(), sizeof before), 0);
    EXPECT_EQ(RecordLength(), 2);
}

TEST_F(GameWindowTest, StateWindowShowsTheCounters) {
    // Takes the four counters that change in this test. Threes and twos stay at 0 because neither
    // side ever has more than one piece here, and the total is always 76.
    const auto expect = [](const char* empty, const char* dead, const char* black1,
                           const char* white1) {
        EXPECT_EQ(StateWin()->emptyLabel->text(), U(empty));
        EXPECT_EQ(StateWin()->deadLabel->text(), U(dead));
        EXPECT_EQ(StateWin()->firstOnesLabel->text(), U(black1));
        EXPECT_EQ(StateWin()->secondOnesLabel->text(), U(white1));
        EXPECT_EQ(StateWin()->firstThreesLabel->text(), U("先手３:0"));
        EXPECT_EQ(StateWin()->secondThreesLabel->text(), U("後手３:0"));
        EXPECT_EQ(StateWin()->firstTwosLabel->text(), U("先手２:0"));
        EXPECT_EQ(StateWin()->secondTwosLabel->text(), U("後手２:0"));
        EXPECT_EQ(StateWin()->totalLabel->text(), U("合計：76"));
    };
    expect("空白:76", "無効:0", "先手１:0", "後手１:0");
    Play({0});
    // The seven lines through cell 0 now hold one piece of the first player: 76 - 7 = 69 are left
    // empty.
    expect("空白:69", "無効:0", "先手１:7", "後手１:0");
    Play({1});
    // Cell 1 lies on four lines. One also runs through cell 0 and is now dead, so the first player
    // keeps 7 - 1 = 6. The other three were empty: 69 - 3 = 66. Together 66 + 1 + 6 + 3 is 76
    // again.
    expect("空白:66", "無効:1", "先手１:6", "後手１:3");
    TheMainWindow->stepBack();
    // Taking the move back must restore each counter exactly, including the line that had become
    // dead.
    expect("空白:69", "無効:0", "先手１:7", "後手１:0");
}

TEST_F(GameWindowTest, StateWindowCountsNoCompletedLine) {
    // The sides take turns, so the first player gets 0, 1, 2 and 3, a completed line, and the
    // second gets 16, 17 and 18, which is three on a line still open.
    Play({0, 16, 1, 17, 2, 18, 3});
    int sum = 0;
    // The total label is left out on purpose: it would add its own 76 to the sum.
    for (QLabel* label :
         {StateWin()->emptyLabel, StateWin()->deadLabel, StateWin()->firstThreesLabel,
          StateWin()->secondThreesLabel, StateWin()->firstTwosLabel, StateWin()->secondTwosLabel,
          StateWin()->firstOnesLabel, StateWin()->secondOnesLabel}) {
        // Reads what follows the plain colon, so the full-width digit in a caption such as "後手３:1"
        // is not taken as part of the number.
        sum += label->text().section(QLatin1Char(':'), 1).toInt();
    }
    // All 76 lines but the completed one, which belongs to none of the eight counters.
    EXPECT_EQ(sum, 75);
    EXPECT_EQ(StateWin()->secondThreesLabel->text(), U("後手３:1"));
}

TEST_F(GameWindowTest, StateWindowLayout) {
    EXPECT_EQ(StateWin()->windowTitle(), U("状態の詳細"));
    EXPECT_EQ(StateWin()->emptyLabel->pos(), QPoint(56, 16));
    EXPECT_EQ(StateWin()->deadLabel->pos(), QPoint(112, 16));
    EXPECT_EQ(StateWin()->firstThreesLabel->pos(), QPoint(32, 40));
    EXPECT_EQ(StateWin()->secondThreesLabel->pos(), QPoint(120, 40));
    EXPECT_EQ(StateWin()->firstOnesLabel->pos(), QPoint(32, 72));
    EXPECT_EQ(StateWin()->secondOnesLabel->pos(), QPoint(120, 72));
    EXPECT_EQ(StateWin()->totalLabel->pos(), QPoint(72, 96));
    EXPECT_EQ(StateWin()->palette().color(QPalette::Window), QColor(Qt::white));
}

TEST_F(GameWindowTest, OutputAppendsAfterTheLastText) {
    Messages()->Output(QStringLiteral("abc"));
    Messages()->Output(QString::fromUtf8("考慮時間\r\n"));
    // Output adds no line break of its own, so the two pieces join on one line. The "\r\n" at the
    // end comes back as a single "\n".
    EXPECT_EQ(Messages()->textBox->toPlainText(), QString::fromUtf8("abc考慮時間\n"));
    Messages()->Output(QStringLiteral("next"));
    // The line break has already opened an empty second block, and the new text goes into it
    // instead of starting a third.
    EXPECT_EQ(Messages()->textBox->blockCount(), 2);
    EXPECT_EQ(Messages()->textBox->toPlainText(), QString::fromUtf8("abc考慮時間\nnext"));
}

TEST_F(GameWindowTest, OutputIgnoresTheSelectionAndTheCaret) {
    Messages()->Output(QStringLiteral("first line\r\nsecond"));
    // Text inserted at the box's own cursor would now replace everything selected, so this shows
    // that Output writes at the end by another way.
    Messages()->textBox->selectAll();
    Messages()->Output(QStringLiteral(" more"));
    EXPECT_EQ(Messages()->textBox->toPlainText(), QStringLiteral("first line\nsecond more"));
    QTextCursor caret = Messages()->textBox->textCursor();
    caret.setPosition(2);
    // textCursor() hands out a copy, so moving the copy has no effect on the box until it is set
    // back.
    Messages()->textBox->setTextCursor(caret);
    Messages()->Output(QStringLiteral("!"));
    EXPECT_EQ(Messages()->textBox->toPlainText(), QStringLiteral("first line\nsecond more!"));
}

TEST_F(GameWindowTest, MessageWindowClearEmptiesOnlyItsText) {
    Play({0});
    Messages()->Output(QStringLiteral("x"));
    Messages()->clearAction->trigger();
    EXPECT_TRUE(Messages()->textBox->toPlainText().isEmpty());
    // The move played above must survive: the command clears the window's text, not the game.
    EXPECT_EQ(Position().MoveCount, 1);
}

TEST_F(GameWindowTest, MessageWindowLayout) {
    EXPECT_EQ(Messages()->windowTitle(), U("メッセージ"));
    // As the central widget, the text box fills the window and follows its size.
    EXPECT_EQ(Messages()->centralWidget(), Messages()->textBox);
    EXPECT_EQ(Messages()->clearAction->text(), U("クリア"));
    EXPECT_EQ(Messages()->textBox->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
}

TEST_F(GameWindowTest, AboutBoxLayout) {
    EXPECT_EQ(AboutBox()->windowTitle(), U("バージョン情報"));
    EXPECT_EQ(AboutBox()->size(), QSize(308, 190));
    // Equal limits leave no room for resizing.
    EXPECT_EQ(AboutBox()->minimumSize(), AboutBox()->maximumSize()) << "not resizable";
    EXPECT_FALSE(AboutBox()->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(AboutBox()->windowFlags() & Qt::WindowSystemMenuHint);
    EXPECT_EQ(AboutBox()->palette().color(QPalette::Window), QColor(0, 255, 255));
    struct Expected {
        QLabel* label;
        QRect design;
    };
    // The design rectangles are lower limits. A label must start at its exact design corner but
    // may grow to the right and downwards when the font in use needs more room.
    for (const Expected& e : {Expected{AboutBox()->nameLabel, QRect(16, 24, 284, 16)},
                              Expected{AboutBox()->versionLabel, QRect(35, 48, 106, 16)},
                              Expected{AboutBox()->authorLabel, QRect(72, 72, 178, 16)},
                              Expected{AboutBox()->contactLabel, QRect(56, 96, 229, 16)}}) {
        const QRect g = e.label->geometry();
        EXPECT_EQ(g.topLeft(), e.design.topLeft());
        EXPECT_GE(g.height(), 16);
        EXPECT_GE(g.height(), e.label->sizeHint().height()) << "the font is a pixel taller";
        EXPECT_GE(g.width(), e.design.width());
        EXPECT_GE(g.width(), e.label->sizeHint().width()) << "the whole text is shown";
        // 308 is the width of the box checked above, so a label that grew for its text still has
        // to end within it.
        EXPECT_LE(g.right(), 308) << "and stays inside the box";
        EXPECT_EQ(e.label->font().pixelSize(), 16);
        EXPECT_FALSE(e.label->text().isEmpty());
    }
    EXPECT_EQ(AboutBox()->versionLabel->text(), U("バージョン：V1.0"));
    EXPECT_EQ(AboutBox()->okButton->geometry(), QRect(111, 148, 75, 25));
    EXPECT_EQ(AboutBox()->okButton->text(), U("OK"));
    EXPECT_TRUE(AboutBox()->okButton->isDefault());
}

TEST_F(GameWindowTest, AboutBoxIsModalCentredAndClosesOnlyWithOk) {
    bool seen = false;
    bool stayedOpenOnEscape = false;
    QPoint centre;
    // Queued before the command, because the box blocks it until closed. The position is read
    // here, while the box is on the screen, and compared after it has closed.
    QTimer::singleShot(0, [&] {
        seen = QApplication::activeModalWidget() == AboutBox();
        centre = AboutBox()->frameGeometry().center();
        // Escape closes an ordinary QDialog, so the box must handle this key itself in order to
        // stay open.
        QTest::keyClick(AboutBox(), Qt::Key_Escape);
        stayedOpenOnEscape = AboutBox()->isVisible();
        // Closes the box through its button, which also lets the triggered command return.
        QTest::keyClick(AboutBox()->okButton, Qt::Key_Return);
    });
    TheMainWindow->aboutAction->trigger();
    EXPECT_TRUE(seen);
    EXPECT_TRUE(stayedOpenOnEscape);
    EXPECT_FALSE(AboutBox()->isVisible());
    // Tells a close with OK from a rejected dialog, which would also be hidden by now.
    EXPECT_EQ(AboutBox()->result(), QDialog::Accepted);
    const QPoint screenCentre = AboutBox()->screen()->availableGeometry().center();
    // The distance is the sum of both axes, so the centre may be off by one pixel each way, as
    // happens when odd and even sizes are halved.
    EXPECT_LE((centre - screenCentre).manhattanLength(), 2);
}

}  // namespace
}  // namespace zandrik::test
