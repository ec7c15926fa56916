// The picture as a player meets it: its shape and place at any window size
// and screen scale, clicks that hit what is drawn, turning the view by
// dragging, the coordinates, the winning line and the window's minimum.
// Built twice: at one device pixel per pixel and with QT_SCALE_FACTOR=2.
#include "app_test_util.h"

#include <QFrame>
#include <QLayout>
#include <QMouseEvent>

#include <cmath>
#include <cstdio>
#include <map>

#include "engine/player.h"

namespace zandrik::test {
namespace {

using platform::Primitive;

// The device pixels per pixel this process was started with.
double ProcessScale() {
    bool ok = false;
    const double factor = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&ok);
    return ok ? factor : 1.0;
}

// The picture's scale against the bitmap at the present window size.
double PictureScale() {
    return static_cast<double>(TheMainWindow->pictureRect().width()) / View().bitmap().Width();
}

// Where a bitmap point is shown in the client area, in client pixels.
QPointF Shown(PixelPoint p) {
    const QRect r = TheMainWindow->pictureRect();
    return {r.left() + p.x * PictureScale(), r.top() + p.y * PictureScale()};
}

QPoint ShownPixel(PixelPoint p) {
    return Shown(p).toPoint();
}

TEST_F(GameWindowTest, WindowRunsAtTheScaleOfItsProcess) {
    EXPECT_EQ(TheMainWindow->clientArea->devicePixelRatio(), ProcessScale());
}

// ---- Shape, place and picking at several sizes ------------------------------

struct SizeCase {
    const char* name;
    int width, height;  // 0, 0: the smallest the window allows
    friend void PrintTo(const SizeCase& c, std::ostream* os) { *os << c.name; }
};

class PictureSizeTest : public GameWindowTest, public ::testing::WithParamInterface<SizeCase> {
  protected:
    void SetUp() override {
        GameWindowTest::SetUp();
        const SizeCase& c = GetParam();
        TheMainWindow->setClientSize(c.width, c.height);
        if (c.width > 0) {
            ASSERT_EQ(TheMainWindow->clientArea->size(), QSize(c.width, c.height));
        }
    }
};

// The width and height of the stone-red pixels within `reach` device pixels
// of a point of an image.
QSize RedExtent(const QImage& image, QPoint at, int reach) {
    int left = at.x(), right = at.x(), top = at.y(), bottom = at.y();
    for (int y = at.y() - reach; y <= at.y() + reach; ++y) {
        for (int x = at.x() - reach; x <= at.x() + reach; ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.red() < 200 || c.green() > 80 || c.blue() > 80) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    return {right - left + 1, bottom - top + 1};
}

TEST_P(PictureSizeTest, PictureKeepsItsShapeInTheMiddleBelowThePanel) {
    const QRect client = TheMainWindow->clientArea->rect();
    const QRect picture = TheMainWindow->pictureRect();
    EXPECT_EQ(picture.width(), picture.height());
    EXPECT_TRUE(client.contains(picture));
    EXPECT_LE(std::abs(picture.center().x() - client.center().x()), 1);
    EXPECT_TRUE(picture.width() == client.width() || picture.height() == client.height() ||
                picture.bottom() == client.bottom() || picture.top() == 0)
        << "as large as the window allows";
    // The cube never reaches the top 27 rows of the bitmap: these alone may
    // lie under the panel.
    EXPECT_GE(picture.top() + 27 * PictureScale(), TheMainWindow->panel->height());

    // A stone is round on the screen, of its size in the picture.
    Play({21});
    const QImage shown = TheMainWindow->clientArea->grab().toImage();
    const double devicePixels = PictureScale() * shown.devicePixelRatio();
    const QPoint centre = (Shown(View().cellCentre(21)) * shown.devicePixelRatio()).toPoint();
    const QSize stone = RedExtent(shown, centre, static_cast<int>(13 * devicePixels));
    EXPECT_NEAR(stone.width(), stone.height(), 2);
    EXPECT_NEAR(stone.width(), 18 * devicePixels, 3) << "a disc of radius 10 inside a rim";
}

TEST_P(PictureSizeTest, ClickOnEveryCellCentrePlaysThatCell) {
    for (int cell = 0; cell < kCells; ++cell) {
        TheMainWindow->resetGame();
        const QPoint at = ShownPixel(View().cellCentre(static_cast<CellIndex>(cell)));
        Click(at.x(), at.y());
        ASSERT_EQ(RecordLength(), 1) << "cell " << cell << " at " << at.x() << ", " << at.y();
        EXPECT_EQ(Record()[0], cell) << "clicked at " << at.x() << ", " << at.y();
    }
}

TEST_P(PictureSizeTest, OutsideThePictureNothingIsPlayed) {
    const QRect picture = TheMainWindow->pictureRect();
    const QRect client = TheMainWindow->clientArea->rect();
    if (picture.left() > 0) Click(picture.left() / 2, client.height() / 2);
    if (picture.bottom() < client.bottom()) Click(client.width() / 2, client.bottom() - 2);
    Click(picture.left() + 2, picture.bottom() - 2);
    EXPECT_EQ(RecordLength(), 0);
}

INSTANTIATE_TEST_SUITE_P(Sizes, PictureSizeTest,
                         ::testing::Values(SizeCase{"First", 400, 400},
                                           SizeCase{"Double", 800, 800}, SizeCase{"Wide", 800, 400},
                                           SizeCase{"Tall", 500, 700},
                                           SizeCase{"OddSizes", 613, 457},
                                           SizeCase{"Smallest", 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Drawn at the screen's resolution -------------------------------------

class ResolutionTest : public GameWindowTest, public ::testing::WithParamInterface<int> {};

TEST_P(ResolutionTest, PictureIsTheBitmapItselfOrDrawnAtTheScreensResolution) {
    Play({0, 21, 42});
    TheMainWindow->setClientSize(GetParam(), GetParam());
    const QImage shown = TheMainWindow->clientArea->grab().toImage();
    const int k = shown.width() / View().bitmap().Width();
    if (k == 1) {
        // The first size on a plain screen: exactly the bitmap, below the
        // panel that lies over its top rows.
        const QRect below(0, TheMainWindow->panel->height(), 400,
                          400 - TheMainWindow->panel->height());
        EXPECT_EQ(shown.copy(below).convertToFormat(QImage::Format_RGB32),
                  View().bitmap().Image().copy(below));
        return;
    }
    // Stretching the bitmap would repeat each of its pixels over a block of
    // k × k screen pixels; drawn at the screen's resolution, strokes, discs
    // and figures have edges inside the blocks.
    int finer = 0;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x)
            finer += shown.pixel(x, y) != shown.pixel(x - x % k, y - y % k);
    }
    EXPECT_GT(finer, 1000 * k);
    // And sharp: the middle of an outline is black, not a blur of grey.
    const PixelPoint c = View().cellCorner(0);
    const QPointF mid =
        Shown({c.x + View().projection().xStepRight / 2, c.y - View().projection().xStepUp / 2}) *
        shown.devicePixelRatio();
    bool black = false;
    for (int d = -2; d <= 2 && !black; ++d)
        black = QColor(shown.pixel(mid.toPoint() + QPoint(0, d))) == QColor(Qt::black);
    EXPECT_TRUE(black);
}

INSTANTIATE_TEST_SUITE_P(Sizes, ResolutionTest, ::testing::Values(400, 800));

// ---- Turning by dragging --------------------------------------------------

// Presses at `from`, moves through the offsets in turn and releases at the
// last one, with real mouse events.
void Drag(QPoint from, const std::vector<QPoint>& path) {
    QTest::mousePress(TheMainWindow->clientArea, Qt::LeftButton, Qt::NoModifier, from);
    QPoint at = from;
    for (const QPoint offset : path) {
        at = from + offset;
        QMouseEvent move(QEvent::MouseMove, at, TheMainWindow->clientArea->mapToGlobal(at),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(TheMainWindow->clientArea, &move);
    }
    QTest::mouseRelease(TheMainWindow->clientArea, Qt::LeftButton, Qt::NoModifier, at);
}

struct DragCase {
    const char* name;
    double tilt, turn;
    int size;                  // client width and height
    std::vector<QPoint> path;  // offsets in steps of the view
    const char* keys;          // the keys that turn the view alike
    friend void PrintTo(const DragCase& c, std::ostream* os) { *os << c.name; }
};

class DragTest : public GameWindowTest, public ::testing::WithParamInterface<DragCase> {
  protected:
    void StartPosition(const DragCase& c) {
        TheMainWindow->resetGame();
        Play({0, 21, 42});
        TheMainWindow->stepBack();
        SetAngles(c.tilt, c.turn);
    }
};

TEST_P(DragTest, DragTurnsTheViewLikeTheKeys) {
    const DragCase& c = GetParam();
    TheMainWindow->setClientSize(c.size, c.size);
    StartPosition(c);
    for (const char* key = c.keys; *key != '\0'; ++key) PressKey(*key);
    const double tilt = View().tilt();
    const double turn = View().turn();
    const Board board = Position();
    const std::vector<CellIndex> record = Record();

    StartPosition(c);
    // Half a step more than whole steps, from an empty cell's centre.
    const double step = 12 * PictureScale();
    const QPoint from = ShownPixel(View().cellCentre(5));
    std::vector<QPoint> path;
    for (const QPoint steps : c.path) {
        const auto half = [](int n) { return n == 0 ? 0.0 : (n > 0 ? 0.5 : -0.5); };
        path.emplace_back(static_cast<int>(std::lround((steps.x() + half(steps.x())) * step)),
                          static_cast<int>(std::lround((steps.y() + half(steps.y())) * step)));
    }
    Drag(from, path);

    EXPECT_EQ(View().tilt(), tilt);
    EXPECT_EQ(View().turn(), turn);
    EXPECT_EQ(std::memcmp(&Position(), &board, sizeof board), 0) << "the same relabelling";
    EXPECT_EQ(Record(), record);
    EXPECT_EQ(Position().MoveCount, 2) << "a drag plays nothing";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DragTest,
    ::testing::Values(DragCase{"RightIsFour", 20, 30, 400, {{1, 0}, {3, 0}}, "444"},
                      DragCase{"LeftIsSix", 20, 30, 400, {{-2, 0}}, "66"},
                      DragCase{"DownIsTwo", 20, 30, 400, {{0, 2}}, "22"},
                      DragCase{"UpIsEightUpToTheLimit", 20, 30, 400, {{0, -7}}, "8888888"},
                      DragCase{"BothWays", 20, 30, 400, {{2, 0}, {2, -1}}, "448"},
                      DragCase{"PastZeroRelabels", 20, 5, 400, {{3, 0}}, "444"},
                      DragCase{"PastNinetyRelabels", 20, 85, 400, {{-3, 0}}, "666"},
                      DragCase{"ThereAndBackAcrossTheJump", 20, 5, 400, {{3, 0}, {0, 0}}, "444666"},
                      DragCase{"StepsGrowWithThePicture", 20, 30, 800, {{2, 1}}, "442"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameWindowTest, ClickThatWobblesLessThanADragPlays) {
    const QPoint at = ShownPixel(View().cellCentre(5));
    Drag(at, {QPoint(2, 1), QPoint(3, -1)});
    ASSERT_EQ(RecordLength(), 1);
    EXPECT_EQ(Record()[0], 5) << "played where the button went down";
    EXPECT_EQ(View().turn(), InitialTurnAngle);
}

TEST_F(GameWindowTest, DragBackToItsStartPlaysNothing) {
    const QPoint at = ShownPixel(View().cellCentre(5));
    Drag(at, {QPoint(30, 0), QPoint(0, 0)});
    EXPECT_EQ(RecordLength(), 0);
    EXPECT_EQ(View().turn(), InitialTurnAngle);
}

// ---- Coordinates ----------------------------------------------------------

std::vector<Primitive> Labels() {
    std::vector<Primitive> labels;
    for (const Primitive& p : View().bitmap().Primitives()) {
        if (p.kind == Primitive::Kind::Text) labels.push_back(p);
    }
    return labels;
}

bool IsDigit(const std::string& text) {
    return text.size() == 1 && text[0] >= '0' && text[0] <= '3';
}

bool IsLayerNumber(const std::string& text) {
    return text.rfind("z=", 0) == 0;
}

// Where a bitmap point lies on layer 0, in cell units along the board's x and
// y axes: the projection undone.
QPointF OnTopLayer(int x, int y) {
    const double dx = x - View().projection().originX;
    const double dy = y - View().projection().originY;
    // dx = p View().projection().xStepRight + q View().projection().yStepRight, dy = -p
    // View().projection().xStepUp - q View().projection().yStepUp
    const double det = -View().projection().xStepRight * View().projection().yStepUp +
                       View().projection().yStepRight * View().projection().xStepUp;
    return {(-dx * View().projection().yStepUp - dy * View().projection().yStepRight) / det,
            (dy * View().projection().xStepRight + dx * View().projection().xStepUp) / det};
}

// The layer whose middle lies nearest to a bitmap row.
int NearestLayer(int y) {
    int best = 0;
    for (int z = 1; z < 4; ++z) {
        const int middle = View().cellCentre(CellOf(1, 1, z)).y;
        const int bestMiddle = View().cellCentre(CellOf(1, 1, best)).y;
        if (std::abs(middle - y) < std::abs(bestMiddle - y)) best = z;
    }
    return best;
}

bool BlackNear(int x, int y) {
    for (int dy = -6; dy <= 6; ++dy) {
        for (int dx = -6; dx <= 6; ++dx) {
            if (View().bitmap().Pixel(x + dx, y + dy) == platform::Black) return true;
        }
    }
    return false;
}

struct ViewCase {
    const char* name;
    double tilt, turn;
    const char* keys;  // pressed after the angles are set
    friend void PrintTo(const ViewCase& c, std::ostream* os) { *os << c.name; }
};

class CoordinatesTest : public GameWindowTest, public ::testing::WithParamInterface<ViewCase> {};

TEST_P(CoordinatesTest, NumbersStandBesideTheirRowsColumnsAndLayers) {
    const ViewCase& c = GetParam();
    SetAngles(c.tilt, c.turn);
    for (const char* key = c.keys; *key != '\0'; ++key) PressKey(*key);
    std::map<std::string, int> count;
    for (const Primitive& label : Labels()) {
        ++count[label.text];
        EXPECT_TRUE(BlackNear(label.x1, label.y1)) << label.text << " is drawn";
        EXPECT_GE(label.y1, 27 + 6) << label.text << " clear of the panel";
        const QPointF at = OnTopLayer(label.x1, label.y1);
        const auto where = [&] {
            return label.text + " at (" + std::to_string(at.x()) + ", " + std::to_string(at.y()) +
                   ")";
        };
        if (IsDigit(label.text)) {
            // Beside the row y = 0 it numbers x, beside the column x = 3 it
            // numbers y; outside the layer either way.
            const int k = label.text[0] - '0';
            const bool numbersX = at.y() < 0 && at.x() > k && at.x() < k + 1;
            const bool numbersY = at.x() > 4 && at.y() > k && at.y() < k + 1;
            EXPECT_TRUE(numbersX || numbersY) << where();
        } else if (label.text == "x") {
            EXPECT_TRUE(at.y() < 0 && at.x() > 4) << where();
        } else if (label.text == "y") {
            EXPECT_TRUE(at.x() > 4 && at.y() > 4) << where();
        } else {
            ASSERT_EQ(label.text.substr(0, 2), "z=");
            EXPECT_EQ(label.text.substr(2), std::to_string(NearestLayer(label.y1)));
            EXPECT_LT(label.x1, View().projection().originX) << "left of the layer";
        }
    }
    for (const char* text : {"0", "1", "2", "3"}) EXPECT_EQ(count[text], 2) << text;
    for (const char* text : {"x", "y", "z=0", "z=1", "z=2", "z=3"}) EXPECT_EQ(count[text], 1);
}

INSTANTIATE_TEST_SUITE_P(
    Views, CoordinatesTest,
    ::testing::Values(ViewCase{"Start", 20, 30, ""}, ViewCase{"Turn0", 20, 0, ""},
                      ViewCase{"Turn90", 20, 90, ""}, ViewCase{"Steep45", 30, 45, ""},
                      ViewCase{"Flat60", 10, 60, ""}, ViewCase{"RelabelledForward", 20, 90, "6"},
                      ViewCase{"RelabelledBackward", 20, 0, "4"}),
    [](const auto& info) { return std::string(info.param.name); });

// The text of the label nearest to a bitmap point among those `wanted`.
std::string LabelNear(PixelPoint p, bool (*wanted)(const std::string&)) {
    std::string best;
    long bestDistance = -1;
    for (const Primitive& label : Labels()) {
        if (!wanted(label.text)) continue;
        const long dx = label.x1 - p.x;
        const long dy = label.y1 - p.y;
        if (bestDistance < 0 || dx * dx + dy * dy < bestDistance) {
            bestDistance = dx * dx + dy * dy;
            best = label.text;
        }
    }
    return best;
}

TEST_F(GameWindowTest, NumbersReadAsTheComputerAnnouncesAfterTheCubeIsRelabelled) {
    // A stone on (1, 2, 1); the view turned past a quarter turn relabels it.
    Play({CellOf(1, 2, 1)});
    SetAngles(20, 90);
    PressKey('6');
    const CellIndex cell = Record()[0];
    ASSERT_NE(cell, CellOf(1, 2, 1)) << "relabelled";
    int x = -1, y = -1, z = -1;
    ASSERT_EQ(std::sscanf(MoveText(cell).c_str(), "(%d,%d,%d)", &x, &y, &z), 3);
    // x is read half a cell beyond the row y = 0 in the stone's column, y
    // half a cell beyond the column x = 3 in the stone's row, z level with
    // the stone's layer.
    const PixelPoint column = View().cellCentre(CellOf(x, 0, 0));
    const PixelPoint row = View().cellCentre(CellOf(3, y, 0));
    EXPECT_EQ(LabelNear({column.x - View().projection().yStepRight,
                         column.y + View().projection().yStepUp},
                        IsDigit),
              std::to_string(x));
    EXPECT_EQ(
        LabelNear({row.x + View().projection().xStepRight, row.y - View().projection().xStepUp},
                  IsDigit),
        std::to_string(y));
    EXPECT_EQ(LabelNear(View().cellCentre(cell), IsLayerNumber), "z=" + std::to_string(z));
}

// ---- The winning line -----------------------------------------------------

struct WinCase {
    const char* name;
    std::vector<int> moves;
    platform::Color colour;
    friend void PrintTo(const WinCase& c, std::ostream* os) { *os << c.name; }
};

class WinningLineTest : public GameWindowTest, public ::testing::WithParamInterface<WinCase> {};

// White pixels inside a stone's disc: the stone alone is its colour
// throughout.
int WhiteInsideStone(CellIndex cell) {
    const PixelPoint m = View().cellCentre(cell);
    int white = 0;
    for (int dy = -7; dy <= 7; ++dy) {
        for (int dx = -7; dx <= 7; ++dx) {
            if (dx * dx + dy * dy <= 49)
                white += View().bitmap().Pixel(m.x + dx, m.y + dy) == platform::White;
        }
    }
    return white;
}

TEST_P(WinningLineTest, LineShowsAcrossTheWinnersStones) {
    const WinCase& c = GetParam();
    for (int cell : c.moves) TheMainWindow->playAt(static_cast<CellIndex>(cell));
    ASSERT_NE(Position().Result, InPlay);
    const LineIndex line = Position().WinningLine;
    EXPECT_TRUE(LineDrawnIn(line, c.colour));
    for (CellIndex cell : LineCells[line]) {
        const PixelPoint m = View().cellCentre(cell);
        EXPECT_EQ(Pixel(m.x, m.y), c.colour) << int(cell);
        EXPECT_GT(WhiteInsideStone(cell), 10) << "the line's light edge across stone " << int(cell);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Lines, WinningLineTest,
    ::testing::Values(WinCase{"RowInALayer", {0, 16, 1, 17, 2, 18, 3}, platform::Red},
                      WinCase{"ColumnInALayer", {0, 16, 4, 17, 8, 18, 12}, platform::Red},
                      WinCase{"DiagonalInALayer", {0, 16, 5, 17, 10, 18, 15}, platform::Red},
                      WinCase{"SecondPlayersRow", {0, 16, 1, 17, 2, 18, 48, 19}, platform::Blue},
                      WinCase{"AcrossTheLayers", {0, 1, 16, 2, 32, 17, 48}, platform::Red}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- The window's minimum -------------------------------------------------

TEST_F(GameWindowTest, SmallestWindowKeepsThePanelWholeAndThePictureUsable) {
    TheMainWindow->resize(100, 100);
    TheMainWindow->layout()->activate();
    const QSize client = TheMainWindow->clientArea->size();
    EXPECT_GT(client.width(), 100);
    for (QWidget* control :
         TheMainWindow->panel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (control->isWindow()) continue;
        EXPECT_LT(control->geometry().right(), client.width())
            << control->metaObject()->className() << " whole";
    }
    const QRect picture = TheMainWindow->pictureRect();
    EXPECT_GE(picture.width(), 300);
    EXPECT_GE(picture.top() + 27 * PictureScale(), TheMainWindow->panel->height());
}

TEST_F(GameWindowTest, MinimumFollowsThePanelsControls) {
    const int before = TheMainWindow->clientArea->minimumWidth();
    const QRect next = TheMainWindow->forwardButton->geometry();
    TheMainWindow->forwardButton->setGeometry(next.adjusted(0, 0, 80, 0));
    EXPECT_EQ(TheMainWindow->clientArea->minimumWidth(), before + 80);
    TheMainWindow->layout()->activate();
    EXPECT_GE(TheMainWindow->clientArea->width(), before + 80);
    EXPECT_LT(TheMainWindow->forwardButton->geometry().right(), TheMainWindow->clientArea->width());
    TheMainWindow->forwardButton->setGeometry(next);
    EXPECT_EQ(TheMainWindow->clientArea->minimumWidth(), before);
}

}  // namespace
}  // namespace zandrik::test
