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

QString U(const char* text) {
    return QString::fromUtf8(text);
}

TEST(Startup, WindowsStartHiddenWithNoMessagesAndTheDesignCaptions) {
    EXPECT_TRUE(Startup.messageText.isEmpty());
    EXPECT_FALSE(Startup.msgFormVisible);
    EXPECT_FALSE(Startup.form2Visible);
    EXPECT_FALSE(Startup.aboutVisible);
    EXPECT_EQ(Startup.emptyCaption, U("空白：76")) << "design caption before the first update";
    EXPECT_EQ(Startup.level1, 0);
    EXPECT_EQ(Startup.level2, 0);
    EXPECT_EQ(Startup.board.MoveCount, 0);
    EXPECT_EQ(Startup.board.SideToMove, 1);
    EXPECT_EQ(Startup.board.EmptyLines, 76);
    EXPECT_EQ(Startup.tilt, 20);
    EXPECT_EQ(Startup.turn, 30);
    EXPECT_EQ(CellLineCount[0], 7) << "line tables built";
}

TEST_F(GameWindowTest, MainWindowLayout) {
    EXPECT_EQ(TheMainWindow->windowTitle(), U("Zandrik"));
    EXPECT_EQ(TheMainWindow->Client->size(), QSize(400, 400));
    EXPECT_EQ(TheMainWindow->Panel->geometry(), QRect(0, 0, 400, 27));
    EXPECT_EQ(TheMainWindow->FirstLevelLabel->text(), U("先手："));
    EXPECT_EQ(TheMainWindow->SecondLevelLabel->text(), U("後手："));
    EXPECT_EQ(TheMainWindow->PrevBtn->size(), QSize(41, 20));
    EXPECT_EQ(TheMainWindow->NextBtn->size(), QSize(41, 20));
    // Left to right in the design's order, each at its design x or, where
    // the window font needs the room, just after the control before it.
    const struct {
        QWidget* control;
        int designX;
    } order[] = {{TheMainWindow->GameState, 16}, {TheMainWindow->FirstLevelLabel, 72},  {TheMainWindow->FirstLevelBox, 104},
                 {TheMainWindow->SecondLevelLabel, 176},   {TheMainWindow->SecondLevelBox, 208}, {TheMainWindow->PrevBtn, 288},
                 {TheMainWindow->NextBtn, 336}};
    EXPECT_EQ(TheMainWindow->GameState->x(), 16);
    for (std::size_t i = 1; i < std::size(order); ++i) {
        const QRect before = order[i - 1].control->geometry();
        const QRect here = order[i].control->geometry();
        EXPECT_GE(here.x(), order[i].designX) << i;
        EXPECT_GT(here.x(), before.right()) << i << ": overlaps the control before it";
        if (here.x() > order[i].designX) {
            EXPECT_LE(here.x(), before.right() + 1 + 8) << i;
        }
    }
    for (QComboBox* box : {TheMainWindow->FirstLevelBox, TheMainWindow->SecondLevelBox}) EXPECT_GE(box->width(), 65);
    const QRect last = TheMainWindow->NextBtn->geometry();
    EXPECT_GT(TheMainWindow->Panel->sizeHint().width(), last.right())
        << "the panel's size hint holds all its controls";
    EXPECT_EQ(TheMainWindow->Panel->sizeHint().height(), 27);
    EXPECT_EQ(TheMainWindow->FirstLevelBox->toolTip(), U("先手（赤）のレベル"));
    EXPECT_EQ(TheMainWindow->SecondLevelBox->toolTip(), U("後手（青）のレベル"));
    EXPECT_EQ(TheMainWindow->PrevBtn->toolTip(), U("１手もどす"));
    EXPECT_EQ(TheMainWindow->NextBtn->toolTip(), U("１手進める"));
    EXPECT_FALSE(TheMainWindow->PrevBtn->icon().isNull());
    EXPECT_FALSE(TheMainWindow->NextBtn->icon().isNull());
    const QStringList levels{U("人間"), U("レベル１"), U("レベル２"), U("レベル３"),
                             U("レベル４")};
    for (QComboBox* box : {TheMainWindow->FirstLevelBox, TheMainWindow->SecondLevelBox}) {
        QStringList items;
        for (int i = 0; i < box->count(); ++i) items << box->itemText(i);
        EXPECT_EQ(items, levels);
    }
    EXPECT_EQ(TheMainWindow->font().family(), U("ＭＳ Ｐゴシック"));
    EXPECT_EQ(TheMainWindow->font().pixelSize(), 12);
}

TEST_F(GameWindowTest, PanelFollowsTheClientWidth) {
    TheMainWindow->SetClientSize(700, 500);
    EXPECT_EQ(TheMainWindow->Panel->geometry(), QRect(0, 0, 700, 27));
}

// A caption without its access key: "保存(&S)" is "保存". Separators are left out.
QString Bare(const QAction* action) {
    QString text = action->text();
    static const QRegularExpression key(QStringLiteral("\\(&[A-Z0-9]\\)$"));
    return text.remove(key);
}

QStringList Captions(const QMenu* menu) {
    QStringList captions;
    for (const QAction* action : menu->actions()) {
        if (!action->isSeparator()) captions << Bare(action);
    }
    return captions;
}

TEST_F(GameWindowTest, MainMenuItems) {
    QStringList menus;
    for (const QAction* action : TheMainWindow->MainMenu->actions()) menus << Bare(action);
    EXPECT_EQ(menus, (QStringList{U("ファイル"), U("棋譜"), U("表示"), U("問題"), U("ヘルプ")}));
    EXPECT_EQ(Captions(TheMainWindow->FileMenu), (QStringList{U("クリア"), U("スタート"), U("ストップ"),
                                                      U("保存"), U("読込"), U("終了")}));
    EXPECT_EQ(Captions(TheMainWindow->RecordMenu),
              (QStringList{U("最初へ"), U("１手もどす"), U("１手進める"), U("最後へ"),
                           U("待った（自分の手番まで戻す）"), U("解析")}));
    EXPECT_EQ(Captions(TheMainWindow->MainMenu->actions()[3]->menu()),
              (QStringList{U("問題を選ぶ..."), U("今日の問題")}));
    EXPECT_EQ(TheMainWindow->Learning->reviewAction()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_R));
    EXPECT_EQ(TheMainWindow->Learning->choosePuzzleAction()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
    EXPECT_EQ(Captions(TheMainWindow->ViewMenu),
              (QStringList{U("メッセージ表示"), U("状態表示"), U("３を警告"), U("ヒント"),
                           U("形勢表示"), U("速さ")}));
    EXPECT_EQ(TheMainWindow->Hint->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_H));
    EXPECT_TRUE(TheMainWindow->ShowVerdict->isCheckable());
    EXPECT_EQ(Captions(TheMainWindow->HelpMenu), (QStringList{U("遊び方"), U("バージョン情報")}));
    EXPECT_EQ(TheMainWindow->Warn3->toolTip(), U("３を緑の線で表示"));
    EXPECT_FALSE(TheMainWindow->Warn3->isChecked());
}

// 遊び方 names every key a menu command has, written as a player reads it.
TEST_F(GameWindowTest, HowToPlayNamesEveryCommandsKey) {
    const QString help = HowToPlayText();
    int keys = 0;
    for (const QAction* menu : TheMainWindow->MainMenu->actions()) {
        for (const QAction* action : menu->menu()->actions()) {
            if (action->shortcut().isEmpty()) continue;
            QString key = action->shortcut().toString(QKeySequence::PortableText);
            key.replace(QStringLiteral("Left"), U("←")).replace(QStringLiteral("Right"), U("→"));
            EXPECT_TRUE(help.contains(key)) << qPrintable(Bare(action) + ": " + key);
            ++keys;
        }
    }
    EXPECT_GE(keys, 14);
}

// Every menu and item has its access key, and no two in one menu share it.
TEST_F(GameWindowTest, EveryMenuItemHasItsOwnAccessKey) {
    const auto checkKeys = [](const QList<QAction*>& actions, const QString& where) {
        QSet<QChar> seen;
        for (const QAction* action : actions) {
            if (action->isSeparator()) continue;
            const QString text = action->text();
            const qsizetype amp = text.indexOf(QLatin1Char('&'));
            ASSERT_GE(amp, 0) << qPrintable(where + ": " + text);
            const QChar key = text.at(amp + 1).toUpper();
            EXPECT_FALSE(seen.contains(key)) << qPrintable(where + ": " + text);
            seen.insert(key);
        }
    };
    checkKeys(TheMainWindow->MainMenu->actions(), U("menu bar"));
    for (const QAction* item : TheMainWindow->MainMenu->actions())
        checkKeys(item->menu()->actions(), item->menu()->title());
}

TEST_F(GameWindowTest, ViewMenuShowsTheOtherWindows) {
    TheMainWindow->msg->trigger();
    EXPECT_TRUE(Messages()->isVisible());
    TheMainWindow->DispStat->trigger();
    EXPECT_TRUE(StateWin()->isVisible());
    Messages()->hide();
    StateWin()->hide();
}

TEST_F(GameWindowTest, ThreadCommandsChangeNothingYet) {
    Play({0, 21});
    const Board before = Position();
    TheMainWindow->Start->trigger();
    TheMainWindow->StopAction->trigger();
    EXPECT_EQ(std::memcmp(&before, &Position(), sizeof before), 0);
    EXPECT_EQ(RecordLength(), 2);
}

TEST_F(GameWindowTest, StateWindowShowsTheCounters) {
    const auto expect = [](const char* empty, const char* dead, const char* black1,
                           const char* white1) {
        EXPECT_EQ(StateWin()->Empty->text(), U(empty));
        EXPECT_EQ(StateWin()->InActive->text(), U(dead));
        EXPECT_EQ(StateWin()->FirstOnesLabel->text(), U(black1));
        EXPECT_EQ(StateWin()->SecondOnesLabel->text(), U(white1));
        EXPECT_EQ(StateWin()->FirstThreesLabel->text(), U("先手３:0"));
        EXPECT_EQ(StateWin()->SecondThreesLabel->text(), U("後手３:0"));
        EXPECT_EQ(StateWin()->FirstTwosLabel->text(), U("先手２:0"));
        EXPECT_EQ(StateWin()->SecondTwosLabel->text(), U("後手２:0"));
        EXPECT_EQ(StateWin()->TotalLabel->text(), U("合計：76"));
    };
    expect("空白:76", "無効:0", "先手１:0", "後手１:0");
    Play({0});
    expect("空白:69", "無効:0", "先手１:7", "後手１:0");
    Play({1});
    expect("空白:66", "無効:1", "先手１:6", "後手１:3");
    TheMainWindow->StepBack();
    expect("空白:69", "無効:0", "先手１:7", "後手１:0");
}

TEST_F(GameWindowTest, StateWindowCountsNoCompletedLine) {
    Play({0, 16, 1, 17, 2, 18, 3});
    int sum = 0;
    for (QLabel* label : {StateWin()->Empty, StateWin()->InActive, StateWin()->FirstThreesLabel, StateWin()->SecondThreesLabel,
                          StateWin()->FirstTwosLabel, StateWin()->SecondTwosLabel, StateWin()->FirstOnesLabel, StateWin()->SecondOnesLabel}) {
        sum += label->text().section(QLatin1Char(':'), 1).toInt();
    }
    EXPECT_EQ(sum, 75);
    EXPECT_EQ(StateWin()->SecondThreesLabel->text(), U("後手３:1"));
}

TEST_F(GameWindowTest, StateWindowLayout) {
    EXPECT_EQ(StateWin()->windowTitle(), U("状態の詳細"));
    EXPECT_EQ(StateWin()->Empty->pos(), QPoint(56, 16));
    EXPECT_EQ(StateWin()->InActive->pos(), QPoint(112, 16));
    EXPECT_EQ(StateWin()->FirstThreesLabel->pos(), QPoint(32, 40));
    EXPECT_EQ(StateWin()->SecondThreesLabel->pos(), QPoint(120, 40));
    EXPECT_EQ(StateWin()->FirstOnesLabel->pos(), QPoint(32, 72));
    EXPECT_EQ(StateWin()->SecondOnesLabel->pos(), QPoint(120, 72));
    EXPECT_EQ(StateWin()->TotalLabel->pos(), QPoint(72, 96));
    EXPECT_EQ(StateWin()->palette().color(QPalette::Window), QColor(Qt::white));
}

TEST_F(GameWindowTest, OutputAppendsAfterTheLastText) {
    Messages()->Output(QStringLiteral("abc"));
    Messages()->Output(QString::fromUtf8("考慮時間\r\n"));
    EXPECT_EQ(Messages()->TextBox->toPlainText(), QString::fromUtf8("abc考慮時間\n"));
    Messages()->Output(QStringLiteral("next"));
    EXPECT_EQ(Messages()->TextBox->blockCount(), 2);
    EXPECT_EQ(Messages()->TextBox->toPlainText(), QString::fromUtf8("abc考慮時間\nnext"));
}

TEST_F(GameWindowTest, OutputIgnoresTheSelectionAndTheCaret) {
    Messages()->Output(QStringLiteral("first line\r\nsecond"));
    Messages()->TextBox->selectAll();
    Messages()->Output(QStringLiteral(" more"));
    EXPECT_EQ(Messages()->TextBox->toPlainText(), QStringLiteral("first line\nsecond more"));
    QTextCursor caret = Messages()->TextBox->textCursor();
    caret.setPosition(2);
    Messages()->TextBox->setTextCursor(caret);
    Messages()->Output(QStringLiteral("!"));
    EXPECT_EQ(Messages()->TextBox->toPlainText(), QStringLiteral("first line\nsecond more!"));
}

TEST_F(GameWindowTest, MessageWindowClearEmptiesOnlyItsText) {
    Play({0});
    Messages()->Output(QStringLiteral("x"));
    Messages()->Clear->trigger();
    EXPECT_TRUE(Messages()->TextBox->toPlainText().isEmpty());
    EXPECT_EQ(Position().MoveCount, 1);
}

TEST_F(GameWindowTest, MessageWindowLayout) {
    EXPECT_EQ(Messages()->windowTitle(), U("メッセージ"));
    EXPECT_EQ(Messages()->centralWidget(), Messages()->TextBox);
    EXPECT_EQ(Messages()->Clear->text(), U("クリア"));
    EXPECT_EQ(Messages()->TextBox->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
}

TEST_F(GameWindowTest, AboutBoxLayout) {
    EXPECT_EQ(AboutBox()->windowTitle(), U("バージョン情報"));
    EXPECT_EQ(AboutBox()->size(), QSize(308, 190));
    EXPECT_EQ(AboutBox()->minimumSize(), AboutBox()->maximumSize()) << "not resizable";
    EXPECT_FALSE(AboutBox()->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(AboutBox()->windowFlags() & Qt::WindowSystemMenuHint);
    EXPECT_EQ(AboutBox()->palette().color(QPalette::Window), QColor(0, 255, 255));
    struct Expected {
        QLabel* label;
        QRect design;
    };
    for (const Expected& e : {Expected{AboutBox()->NameLabel, QRect(16, 24, 284, 16)},
                              Expected{AboutBox()->VersionLabel, QRect(35, 48, 106, 16)},
                              Expected{AboutBox()->AuthorLabel, QRect(72, 72, 178, 16)},
                              Expected{AboutBox()->ContactLabel, QRect(56, 96, 229, 16)}}) {
        const QRect g = e.label->geometry();
        EXPECT_EQ(g.topLeft(), e.design.topLeft());
        EXPECT_GE(g.height(), 16);
        EXPECT_GE(g.height(), e.label->sizeHint().height()) << "the font is a pixel taller";
        EXPECT_GE(g.width(), e.design.width());
        EXPECT_GE(g.width(), e.label->sizeHint().width()) << "the whole text is shown";
        EXPECT_LE(g.right(), 308) << "and stays inside the box";
        EXPECT_EQ(e.label->font().pixelSize(), 16);
        EXPECT_FALSE(e.label->text().isEmpty());
    }
    EXPECT_EQ(AboutBox()->VersionLabel->text(), U("バージョン：V1.0"));
    EXPECT_EQ(AboutBox()->OKBtn->geometry(), QRect(111, 148, 75, 25));
    EXPECT_EQ(AboutBox()->OKBtn->text(), U("OK"));
    EXPECT_TRUE(AboutBox()->OKBtn->isDefault());
}

TEST_F(GameWindowTest, AboutBoxIsModalCentredAndClosesOnlyWithOk) {
    bool seen = false;
    bool stayedOpenOnEscape = false;
    QPoint centre;
    QTimer::singleShot(0, [&] {
        seen = QApplication::activeModalWidget() == AboutBox();
        centre = AboutBox()->frameGeometry().center();
        QTest::keyClick(AboutBox(), Qt::Key_Escape);
        stayedOpenOnEscape = AboutBox()->isVisible();
        QTest::keyClick(AboutBox()->OKBtn, Qt::Key_Return);
    });
    TheMainWindow->version->trigger();
    EXPECT_TRUE(seen);
    EXPECT_TRUE(stayedOpenOnEscape);
    EXPECT_FALSE(AboutBox()->isVisible());
    EXPECT_EQ(AboutBox()->result(), QDialog::Accepted);
    const QPoint screenCentre = AboutBox()->screen()->availableGeometry().center();
    EXPECT_LE((centre - screenCentre).manhattanLength(), 2);
}

}  // namespace
}  // namespace zandrik::test
