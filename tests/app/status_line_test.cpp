// The result and the notices in the main window: the result box opens where
// it hides neither the window nor the winning line, the result stands in the
// status line, and the hint's reason, a win given away, the computer's
// verdict and a loaded record's way of replay each get one short line there
// while the message window stays closed.
#include <QDir>
#include <QMessageBox>
#include <QScreen>
#include <QStatusBar>
#include <QTemporaryDir>

#include <fstream>

#include <QStyle>
#include "app/status_notice.h"
#include "app_test_util.h"

namespace zandrik::test {
namespace {

// ---- Where a box may stand --------------------------------------------------

struct PlaceCase {
    const char* name;
    QRect screen;
    std::vector<QRect> keepClear;
    std::optional<QPoint> expected;
};

class PlaceClearOfTest : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(PlaceClearOfTest, BesideTheFirstRectangleItCanBeClearOf) {
    const PlaceCase& c = GetParam();
    const QSize box(200, 100);
    const std::optional<QPoint> at = platform::PlaceClearOf(box, c.keepClear, c.screen, 8);
    ASSERT_EQ(at.has_value(), c.expected.has_value());
    if (!at) return;
    EXPECT_EQ(*at, *c.expected);
    EXPECT_TRUE(c.screen.contains(QRect(*at, box)));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlaceClearOfTest,
    ::testing::Values(
        // Room on the right: beside it, level with its top.
        PlaceCase{"Right", {0, 0, 1000, 800}, {{100, 100, 400, 400}}, QPoint(508, 100)},
        // None on the right: on the left.
        PlaceCase{"Left", {0, 0, 1000, 800}, {{500, 100, 400, 400}}, QPoint(292, 100)},
        // Neither side: below, its top lowered no further than the screen allows.
        PlaceCase{"Below", {0, 0, 700, 800}, {{100, 50, 500, 500}}, QPoint(100, 558)},
        // Above, and pulled back onto the screen sideways.
        PlaceCase{"AboveShifted", {0, 0, 300, 800}, {{150, 300, 150, 500}}, QPoint(100, 192)},
        // The whole window fills the screen: clear of the next rectangle.
        PlaceCase{
            "Next", {0, 0, 800, 600}, {{0, 0, 800, 600}, {300, 250, 100, 100}}, QPoint(408, 250)},
        PlaceCase{"Nowhere", {0, 0, 800, 600}, {{0, 0, 800, 600}}, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- The result ---------------------------------------------------------------

class StatusLineTest : public GameWindowTest {
  protected:
    void SetUp() override {
        GameWindowTest::SetUp();
        TheMainWindow->statusBar()->clearMessage();
        Messages()->hide();
        TheMainWindow->verdictAction->setChecked(true);
        Analysis()->SetVerdictShown(true);
    }
    void TearDown() override {
        TheMainWindow->stopComputerPlayer();
        WaitFor([] { return !Analysis()->Pending(); });
        TheMainWindow->move(345, 135);
        GameWindowTest::TearDown();
    }

    static QString Notice() { return TheMainWindow->statusNotice->notice(); }

    // Plays a won game with the real result box; returns where the box
    // stood, frame and all, and closes it.
    static QRect ResultBoxOfAWin() {
        platform::SetMessageSink({});
        QRect where;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&where] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr || !box->isVisible()) return;
            where = box->frameGeometry();
            box->buttons().front()->click();
        });
        poll.start(10);
        Play({0, 16, 1, 17, 2, 18, 3});
        return where;
    }
};

TEST_F(StatusLineTest, TheResultBoxHidesNeitherTheWindowNorTheWinningLine) {
    TheMainWindow->move(345, 135);
    const QRect screen = TheMainWindow->screen()->availableGeometry();
    QRect box = ResultBoxOfAWin();
    ASSERT_FALSE(box.isNull()) << "the box was shown";
    ASSERT_EQ(Position().Result, FirstWon);
    std::vector<QRect> keep = TheMainWindow->resultBoxKeepsClear();
    ASSERT_EQ(keep.size(), 3u);
    EXPECT_EQ(keep[0], TheMainWindow->frameGeometry());
    EXPECT_TRUE(screen.contains(box));
    EXPECT_FALSE(box.intersects(TheMainWindow->frameGeometry())) << "room on the screen beside it";

    // A window that fills the screen: the box still leaves the winning line
    // whole.
    TheMainWindow->resetGame();
    TheMainWindow->setGeometry(screen.marginsRemoved(QMargins(0, 0, 0, 0)));
    QTRY_COMPARE(TheMainWindow->geometry(), screen);
    box = ResultBoxOfAWin();
    ASSERT_FALSE(box.isNull());
    keep = TheMainWindow->resultBoxKeepsClear();
    ASSERT_EQ(keep.size(), 3u);
    const QRect line = keep[2];
    for (int k = 0; k < 4; ++k) {
        const PixelPoint m = View().cellCentre(LineCells[Position().WinningLine][k]);
        const QRect picture = TheMainWindow->pictureRect();
        const QPoint shown = TheMainWindow->clientArea->mapToGlobal(
            QPoint(picture.left() + m.x * picture.width() / 400,
                   picture.top() + m.y * picture.height() / 400));
        EXPECT_TRUE(line.contains(shown)) << "cell " << k << " of the line";
    }
    EXPECT_FALSE(box.intersects(line));
    TheMainWindow->setClientSize(400, 400);
}

TEST_F(StatusLineTest, TheResultStandsInTheStatusLineUntilTheNextGame) {
    EXPECT_FALSE(TheMainWindow->resultStatusLabel->isVisibleTo(TheMainWindow));
    struct Game {
        std::initializer_list<int> moves;
        const char* word;
    };
    for (const Game& game : {Game{{0, 16, 1, 17, 2, 18, 3}, "先手の勝です"},
                             Game{{0, 16, 1, 17, 63, 18, 62, 19}, "後手の勝です"}}) {
        TheMainWindow->resetGame();
        Play(game.moves);
        EXPECT_TRUE(TheMainWindow->resultStatusLabel->isVisibleTo(TheMainWindow)) << game.word;
        EXPECT_EQ(TheMainWindow->resultStatusLabel->text(), U(game.word));
        EXPECT_EQ(TheMainWindow->turnStatusLabel->text(), U(FinishedWord));
    }
    TheMainWindow->stepBack();
    EXPECT_FALSE(TheMainWindow->resultStatusLabel->isVisibleTo(TheMainWindow))
        << "stepped back into play";
    TheMainWindow->stepForward();
    EXPECT_TRUE(TheMainWindow->resultStatusLabel->isVisibleTo(TheMainWindow));
    TheMainWindow->clearAction->trigger();
    EXPECT_FALSE(TheMainWindow->resultStatusLabel->isVisibleTo(TheMainWindow));
}

// The windows' first places: no window's title bar under another window.
TEST_F(StatusLineTest, TheStateWindowOpensClearOfTheOtherWindowsTitles) {
    const StateWindow state;
    const MessageWindow messages;
    const int title = state.style()->pixelMetric(QStyle::PM_TitleBarHeight);
    const int border = state.style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
    // Where each window stands with a title bar above its inside and a
    // border round it, as a desktop frames it.
    const auto framed = [title, border](const QRect& inside) {
        return inside.adjusted(-border, -title - border, border, border);
    };
    const auto titleOf = [title](const QRect& frame) {
        return QRect(frame.left(), frame.top(), frame.width(), title);
    };
    const QRect windows[] = {
        framed(state.geometry()),
        QRect(messages.pos(), messages.size()).adjusted(0, 0, 2 * border, title + 2 * border),
        framed(QRect(QPoint(345, 135) + QPoint(border, title + border), TheMainWindow->size()))};
    for (int a = 0; a < 3; ++a) {
        for (int b = 0; b < 3; ++b) {
            if (a != b) {
                EXPECT_FALSE(windows[a].intersects(titleOf(windows[b])))
                    << a << " over the title of " << b;
            }
        }
    }
}

// ---- Notices ---------------------------------------------------------------------

TEST_F(StatusLineTest, AWinGivenAwayIsSaidInTheStatusLine) {
    Play({0, 16, 1, 17, 2, 18});
    ClickCentre(10);  // the first player misses (3,0,0)
    ASSERT_TRUE(WaitFor([] { return Notice().contains(U("勝ちを逃しました")); }))
        << Notice().toStdString();
    EXPECT_EQ(Notice(), U("先手は勝ちを逃しました：(3,0,0)なら勝ち"));
    EXPECT_FALSE(Messages()->isVisible());
    EXPECT_TRUE(TheMainWindow->statusNotice->isVisible());
    EXPECT_TRUE(TheMainWindow->statusNotice->text().startsWith(U("先手は勝ち")))
        << "shown, cut if need be";
}

TEST_F(StatusLineTest, TheHintsReasonIsSaidInTheStatusLine) {
    Play({0, 16, 1, 17, 2, 18});
    TheMainWindow->hintAction->trigger();
    ASSERT_TRUE(WaitFor([] {
        return Notice().startsWith(U("ヒント")) && TheMainWindow->computerPlayerIdle();
    })) << Notice().toStdString();
    // The step depends on whether the verdict was known before the hint was
    // asked for (a win) or the thread worked it out (the proof's move).
    EXPECT_TRUE(Notice() == U("ヒント (3,0,0)：勝ちになる手・先手必勝（あと1手）") ||
                Notice() == U("ヒント (3,0,0)：必勝手順の手・先手必勝（あと1手）"))
        << Notice().toStdString();
    // Asked for where it cannot help, it says so there too.
    TheMainWindow->secondLevelBox->setCurrentIndex(1);
    TheMainWindow->stepBack();
    TheMainWindow->hintAction->trigger();
    EXPECT_EQ(Notice(), U("ヒント：いまはコンピュータの番です"));
}

TEST(VerdictSpotterTest, TakesTheLineAfterTheSolversCheck) {
    struct Case {
        std::vector<std::string> lines;
        std::optional<std::string> notice;
    };
    const Case cases[] = {
        {{"「完全読み」をチェックします。\r\n", "先手必勝（あと11手以内）です。\r\n"},
         "コンピュータの読み：先手必勝（あと11手以内）"},
        {{"「完全読み」をチェックします。\r\n", "引き分けです。\r\n"},
         "コンピュータの読み：引き分け"},
        {{"「完全読み」をチェックします。\r\n", "読み切れませんでした。\r\n"},
         "コンピュータの読み：未解決"},
        // Levels 1 to 3 say no verdict.
        {{"「３追い」をチェックします。\r\n", "ありません。\r\n"}, std::nullopt},
        {{"先手必勝（あと11手以内）です。\r\n"}, std::nullopt},
    };
    for (const Case& c : cases) {
        VerdictSpotter spotter;
        std::optional<QString> last;
        for (const std::string& line : c.lines) last = spotter.feed(line);
        ASSERT_EQ(last.has_value(), c.notice.has_value()) << c.lines.back();
        if (last) {
            EXPECT_EQ(*last, QString::fromStdString(*c.notice));
        }
    }
}

TEST_F(StatusLineTest, TheComputersVerdictIsSaidInTheStatusLine) {
    Play({0, 16, 1, 17, 2, 18});
    TheMainWindow->firstLevelBox->setCurrentIndex(4);
    TheMainWindow->startAction->trigger();
    ASSERT_TRUE(WaitFor(
        [] { return Position().Result != InPlay && TheMainWindow->computerPlayerIdle(); }, 30));
    EXPECT_EQ(Notice(), U("コンピュータの読み：先手必勝（あと1手）"));
    EXPECT_FALSE(Messages()->isVisible());
}

TEST_F(StatusLineTest, ALoadedRecordSaysHowToReplayItUntilTheGameMoves) {
    QTemporaryDir dir;
    const std::string path = QDir(dir.path()).filePath(QStringLiteral("g.zdk")).toStdString();
    std::ofstream(path, std::ios::binary) << "3 0 21 42";
    ASSERT_TRUE(TheMainWindow->loadRecordFrom(path));
    EXPECT_EQ(Position().MoveCount, 0) << "the board stays at the start";
    EXPECT_EQ(Notice(), U("棋譜を読み込みました（3手）：Alt+→で1手ずつ、Endで最後まで"));
    TheMainWindow->stepForward();
    EXPECT_EQ(Notice(), QString()) << "gone once the game moves";
}

}  // namespace
}  // namespace zandrik::test
