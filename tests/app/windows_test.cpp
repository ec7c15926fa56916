#include "app_test_util.h"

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

TEST(Startup, WindowsStartHiddenWithAnEmptyMemoAndTheDesignCaptions) {
    EXPECT_TRUE(Startup.memoText.isEmpty());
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
    EXPECT_EQ(Form1->windowTitle(), U("Zandrik"));
    EXPECT_EQ(Form1->Client->size(), QSize(400, 400));
    EXPECT_EQ(Form1->Panel1->geometry(), QRect(0, 0, 400, 27));
    EXPECT_EQ(Form1->Label1->text(), U("先手："));
    EXPECT_EQ(Form1->Label2->text(), U("後手："));
    EXPECT_EQ(Form1->PrevBtn->size(), QSize(41, 20));
    EXPECT_EQ(Form1->NextBtn->size(), QSize(41, 20));
    // Left to right in the design's order, each at its design x or, where
    // the window font needs the room, just after the control before it.
    const struct {
        QWidget* control;
        int designX;
    } order[] = {{Form1->GameState, 16}, {Form1->Label1, 72},  {Form1->Level1, 104},
                 {Form1->Label2, 176},   {Form1->Level2, 208}, {Form1->PrevBtn, 288},
                 {Form1->NextBtn, 336}};
    EXPECT_EQ(Form1->GameState->x(), 16);
    for (std::size_t i = 1; i < std::size(order); ++i) {
        const QRect before = order[i - 1].control->geometry();
        const QRect here = order[i].control->geometry();
        EXPECT_GE(here.x(), order[i].designX) << i;
        EXPECT_GT(here.x(), before.right()) << i << ": overlaps the control before it";
        if (here.x() > order[i].designX) {
            EXPECT_LE(here.x(), before.right() + 1 + 8) << i;
        }
    }
    for (QComboBox* box : {Form1->Level1, Form1->Level2}) EXPECT_GE(box->width(), 65);
    const QRect last = Form1->NextBtn->geometry();
    EXPECT_GT(Form1->Panel1->sizeHint().width(), last.right())
        << "the panel's size hint holds all its controls";
    EXPECT_EQ(Form1->Panel1->sizeHint().height(), 27);
    EXPECT_EQ(Form1->Level1->toolTip(), U("先手（赤）のレベル"));
    EXPECT_EQ(Form1->Level2->toolTip(), U("後手（青）のレベル"));
    EXPECT_EQ(Form1->PrevBtn->toolTip(), U("１手もどす"));
    EXPECT_EQ(Form1->NextBtn->toolTip(), U("１手進める"));
    EXPECT_FALSE(Form1->PrevBtn->icon().isNull());
    EXPECT_FALSE(Form1->NextBtn->icon().isNull());
    const QStringList levels{U("人間"), U("レベル１"), U("レベル２"), U("レベル３"),
                             U("レベル４")};
    for (QComboBox* box : {Form1->Level1, Form1->Level2}) {
        QStringList items;
        for (int i = 0; i < box->count(); ++i) items << box->itemText(i);
        EXPECT_EQ(items, levels);
    }
    EXPECT_EQ(Form1->font().family(), U("ＭＳ Ｐゴシック"));
    EXPECT_EQ(Form1->font().pixelSize(), 12);
}

TEST_F(GameWindowTest, PanelFollowsTheClientWidth) {
    Form1->SetClientSize(700, 500);
    EXPECT_EQ(Form1->Panel1->geometry(), QRect(0, 0, 700, 27));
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
    for (const QAction* action : Form1->MainMenu1->actions()) menus << Bare(action);
    EXPECT_EQ(menus, (QStringList{U("ファイル"), U("棋譜"), U("表示"), U("問題"), U("ヘルプ")}));
    EXPECT_EQ(Captions(Form1->FileMenu), (QStringList{U("クリア"), U("スタート"), U("ストップ"),
                                                      U("保存"), U("読込"), U("終了")}));
    EXPECT_EQ(Captions(Form1->RecordMenu),
              (QStringList{U("最初へ"), U("１手もどす"), U("１手進める"), U("最後へ"),
                           U("待った（自分の手番まで戻す）"), U("解析")}));
    EXPECT_EQ(Captions(Form1->MainMenu1->actions()[3]->menu()),
              (QStringList{U("問題を選ぶ..."), U("今日の問題")}));
    EXPECT_EQ(Form1->Learning->reviewAction()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_R));
    EXPECT_EQ(Form1->Learning->choosePuzzleAction()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
    EXPECT_EQ(Captions(Form1->Show1),
              (QStringList{U("メッセージ表示"), U("状態表示"), U("３を警告"), U("ヒント"),
                           U("形勢表示")}));
    EXPECT_EQ(Form1->Hint->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_H));
    EXPECT_TRUE(Form1->ShowVerdict->isCheckable());
    EXPECT_EQ(Captions(Form1->HelpMenu), (QStringList{U("遊び方"), U("バージョン情報")}));
    EXPECT_EQ(Form1->Warn3->toolTip(), U("３を緑の線で表示"));
    EXPECT_FALSE(Form1->Warn3->isChecked());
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
    checkKeys(Form1->MainMenu1->actions(), U("menu bar"));
    for (const QAction* item : Form1->MainMenu1->actions())
        checkKeys(item->menu()->actions(), item->menu()->title());
}

TEST_F(GameWindowTest, ViewMenuShowsTheOtherWindows) {
    Form1->msg->trigger();
    EXPECT_TRUE(msgForm->isVisible());
    Form1->DispStat->trigger();
    EXPECT_TRUE(Form2->isVisible());
    msgForm->hide();
    Form2->hide();
}

TEST_F(GameWindowTest, ThreadCommandsChangeNothingYet) {
    Play({0, 21});
    const Board before = CurrentBoard;
    Form1->Start->trigger();
    Form1->N1->trigger();
    EXPECT_EQ(std::memcmp(&before, &CurrentBoard, sizeof before), 0);
    EXPECT_EQ(HistoryLength, 2);
}

TEST_F(GameWindowTest, StateWindowShowsTheCounters) {
    const auto expect = [](const char* empty, const char* dead, const char* black1,
                           const char* white1) {
        EXPECT_EQ(Form2->Empty->text(), U(empty));
        EXPECT_EQ(Form2->InActive->text(), U(dead));
        EXPECT_EQ(Form2->Black1->text(), U(black1));
        EXPECT_EQ(Form2->White1->text(), U(white1));
        EXPECT_EQ(Form2->Black3->text(), U("先手３:0"));
        EXPECT_EQ(Form2->White3->text(), U("後手３:0"));
        EXPECT_EQ(Form2->Black2->text(), U("先手２:0"));
        EXPECT_EQ(Form2->White2->text(), U("後手２:0"));
        EXPECT_EQ(Form2->Label1->text(), U("合計：76"));
    };
    expect("空白:76", "無効:0", "先手１:0", "後手１:0");
    Play({0});
    expect("空白:69", "無効:0", "先手１:7", "後手１:0");
    Play({1});
    expect("空白:66", "無効:1", "先手１:6", "後手１:3");
    Form1->PrevBtnClick();
    expect("空白:69", "無効:0", "先手１:7", "後手１:0");
}

TEST_F(GameWindowTest, StateWindowCountsNoCompletedLine) {
    Play({0, 16, 1, 17, 2, 18, 3});
    int sum = 0;
    for (QLabel* label : {Form2->Empty, Form2->InActive, Form2->Black3, Form2->White3,
                          Form2->Black2, Form2->White2, Form2->Black1, Form2->White1}) {
        sum += label->text().section(QLatin1Char(':'), 1).toInt();
    }
    EXPECT_EQ(sum, 75);
    EXPECT_EQ(Form2->White3->text(), U("後手３:1"));
}

TEST_F(GameWindowTest, StateWindowLayout) {
    EXPECT_EQ(Form2->windowTitle(), U("状態の詳細"));
    EXPECT_EQ(Form2->Empty->pos(), QPoint(56, 16));
    EXPECT_EQ(Form2->InActive->pos(), QPoint(112, 16));
    EXPECT_EQ(Form2->Black3->pos(), QPoint(32, 40));
    EXPECT_EQ(Form2->White3->pos(), QPoint(120, 40));
    EXPECT_EQ(Form2->Black1->pos(), QPoint(32, 72));
    EXPECT_EQ(Form2->White1->pos(), QPoint(120, 72));
    EXPECT_EQ(Form2->Label1->pos(), QPoint(72, 96));
    EXPECT_EQ(Form2->palette().color(QPalette::Window), QColor(Qt::white));
}

TEST_F(GameWindowTest, OutputAppendsAfterTheLastText) {
    msgForm->Output(QStringLiteral("abc"));
    msgForm->Output(QString::fromUtf8("考慮時間\r\n"));
    EXPECT_EQ(msgForm->Memo1->toPlainText(), QString::fromUtf8("abc考慮時間\n"));
    msgForm->Output(QStringLiteral("next"));
    EXPECT_EQ(msgForm->Memo1->blockCount(), 2);
    EXPECT_EQ(msgForm->Memo1->toPlainText(), QString::fromUtf8("abc考慮時間\nnext"));
}

TEST_F(GameWindowTest, OutputIgnoresTheSelectionAndTheCaret) {
    msgForm->Output(QStringLiteral("first line\r\nsecond"));
    msgForm->Memo1->selectAll();
    msgForm->Output(QStringLiteral(" more"));
    EXPECT_EQ(msgForm->Memo1->toPlainText(), QStringLiteral("first line\nsecond more"));
    QTextCursor caret = msgForm->Memo1->textCursor();
    caret.setPosition(2);
    msgForm->Memo1->setTextCursor(caret);
    msgForm->Output(QStringLiteral("!"));
    EXPECT_EQ(msgForm->Memo1->toPlainText(), QStringLiteral("first line\nsecond more!"));
}

TEST_F(GameWindowTest, MessageWindowClearEmptiesOnlyTheMemo) {
    Play({0});
    msgForm->Output(QStringLiteral("x"));
    msgForm->Clear->trigger();
    EXPECT_TRUE(msgForm->Memo1->toPlainText().isEmpty());
    EXPECT_EQ(CurrentBoard.MoveCount, 1);
}

TEST_F(GameWindowTest, MessageWindowLayout) {
    EXPECT_EQ(msgForm->windowTitle(), U("メッセージ"));
    EXPECT_EQ(msgForm->centralWidget(), msgForm->Memo1);
    EXPECT_EQ(msgForm->Clear->text(), U("クリア"));
    EXPECT_EQ(msgForm->Memo1->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
}

TEST_F(GameWindowTest, AboutBoxLayout) {
    EXPECT_EQ(OKBottomDlg->windowTitle(), U("バージョン情報"));
    EXPECT_EQ(OKBottomDlg->size(), QSize(308, 190));
    EXPECT_EQ(OKBottomDlg->minimumSize(), OKBottomDlg->maximumSize()) << "not resizable";
    EXPECT_FALSE(OKBottomDlg->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(OKBottomDlg->windowFlags() & Qt::WindowSystemMenuHint);
    EXPECT_EQ(OKBottomDlg->palette().color(QPalette::Window), QColor(0, 255, 255));
    struct Expected {
        QLabel* label;
        QRect design;
    };
    for (const Expected& e : {Expected{OKBottomDlg->Label1, QRect(16, 24, 284, 16)},
                              Expected{OKBottomDlg->Label2, QRect(35, 48, 106, 16)},
                              Expected{OKBottomDlg->Label3, QRect(72, 72, 178, 16)},
                              Expected{OKBottomDlg->Label4, QRect(56, 96, 229, 16)}}) {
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
    EXPECT_EQ(OKBottomDlg->Label2->text(), U("バージョン：V1.0"));
    EXPECT_EQ(OKBottomDlg->OKBtn->geometry(), QRect(111, 148, 75, 25));
    EXPECT_EQ(OKBottomDlg->OKBtn->text(), U("OK"));
    EXPECT_TRUE(OKBottomDlg->OKBtn->isDefault());
}

TEST_F(GameWindowTest, AboutBoxIsModalCentredAndClosesOnlyWithOk) {
    bool seen = false;
    bool stayedOpenOnEscape = false;
    QPoint centre;
    QTimer::singleShot(0, [&] {
        seen = QApplication::activeModalWidget() == OKBottomDlg;
        centre = OKBottomDlg->frameGeometry().center();
        QTest::keyClick(OKBottomDlg, Qt::Key_Escape);
        stayedOpenOnEscape = OKBottomDlg->isVisible();
        QTest::keyClick(OKBottomDlg->OKBtn, Qt::Key_Return);
    });
    Form1->version->trigger();
    EXPECT_TRUE(seen);
    EXPECT_TRUE(stayedOpenOnEscape);
    EXPECT_FALSE(OKBottomDlg->isVisible());
    EXPECT_EQ(OKBottomDlg->result(), QDialog::Accepted);
    const QPoint screenCentre = OKBottomDlg->screen()->availableGeometry().center();
    EXPECT_LE((centre - screenCentre).manhattanLength(), 2);
}

}  // namespace
}  // namespace zandrik::test
