// The picture of the cube: four layers of 4 × 4 parallelogram cells stacked
// in an oblique projection, layer 0 at the top, drawn into BoardBitmap, with
// the coordinates the computer announces its moves in; and where the picture
// lies in the main window.
#include <QAction>
#include <QEvent>
#include <QFrame>
#include <QLayout>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "app/main_window.h"
#include "app/rounding.h"
#include "platform/client_area.h"

namespace zandrik {

double TiltAngle = InitialTiltAngle;
double TurnAngle = InitialTurnAngle;
int OriginX;
int OriginY;
int XStepRight;
int YStepRight;
int YStepUp;
int XStepUp;
int LayerStep;
platform::Bitmap BoardBitmap;

namespace {

double Radians(double degrees) {
    return degrees * std::numbers::pi / 180.0;
}

inline constexpr int StoneRadius = 10;
inline constexpr int RingRadius = 14;

// The winning line: a stroke in the winner's colour on a wider white one, so
// that it stands out even across the winner's own stones.
inline constexpr int WinningLineWidth = 4;
inline constexpr int WinningEdgeWidth = 8;

// Coordinates: pixels between a layer's edge and the middle of its numbers,
// and between the layer's left end and its layer number.
inline constexpr int LabelGap = 11;
inline constexpr int LayerLabelGap = 24;
inline constexpr int LabelFontHeight = 12;

// At the window's first size the panel covers the picture's top rows, where
// the cube never reaches; the picture may slide under the panel by no more
// than these rows, scaled with it.
inline constexpr int PanelStrip = 27;
// The smallest picture still good to play on and to read, against the
// bitmap's own size.
inline constexpr double MinimumPictureScale = 0.75;

}  // namespace

// The origin is chosen so that the middle of every layer (x = y = 2) lies at
// bitmap x 200 and the middle of the stack close to bitmap y 214.
void ComputeProjection() {
    const double tilt = Radians(TiltAngle);
    const double turn = Radians(TurnAngle);
    LayerStep = RoundHalfEven(98 * std::cos(tilt));
    XStepRight = RoundHalfEven(40 * std::cos(turn));
    YStepRight = RoundHalfEven(40 * std::sin(turn));
    XStepUp = RoundHalfEven(-40 * std::sin(tilt) * std::sin(turn));
    YStepUp = RoundHalfEven(40 * std::sin(tilt) * std::cos(turn));
    OriginY = 2 * (YStepUp + XStepUp) - RoundHalfEven(1.5 * LayerStep) + 214;
    OriginX = 200 - 2 * (XStepRight + YStepRight);
}

PixelPoint CellCorner(CellIndex cell) {
    const CellCoord c = CoordOf(cell);
    return {OriginX + c.x * XStepRight + c.y * YStepRight,
            OriginY - c.x * XStepUp - c.y * YStepUp + c.z * LayerStep};
}

PixelPoint CellCentre(CellIndex cell) {
    const PixelPoint corner = CellCorner(cell);
    return {corner.x + HalveTowardZero(XStepRight + YStepRight),
            corner.y - HalveTowardZero(XStepUp + YStepUp)};
}

void DrawCell(CellIndex cell, int owner) {
    platform::Canvas& surface = BoardBitmap.Surface();
    surface.SetPenWidth(2);
    const PixelPoint c = CellCorner(cell);
    surface.SetPenColor(platform::Black);
    // The outline in two halves: the far half before the stone, the near
    // half after it, so that the stone sits inside its cell.
    surface.MoveTo(c.x, c.y);
    surface.LineTo(c.x + YStepRight, c.y - YStepUp);
    surface.LineTo(c.x + XStepRight + YStepRight, c.y - XStepUp - YStepUp);
    const PixelPoint m = CellCentre(cell);
    if (owner != 0) {
        surface.SetBrushColor(owner == 1 ? platform::Red : platform::Blue);
        surface.Ellipse(m.x - StoneRadius, m.y - StoneRadius, m.x + StoneRadius, m.y + StoneRadius);
        if (cell == CurrentBoard.LastMove) {
            surface.SetBrushStyle(platform::BrushStyle::Clear);
            surface.SetPenColor(platform::Lime);
            surface.Ellipse(m.x - RingRadius, m.y - RingRadius, m.x + RingRadius, m.y + RingRadius);
            surface.SetBrushStyle(platform::BrushStyle::Solid);
        }
    }
    surface.SetPenWidth(2);
    surface.SetPenColor(platform::Black);
    surface.MoveTo(c.x, c.y);
    surface.LineTo(c.x + XStepRight, c.y - XStepUp);
    surface.LineTo(c.x + XStepRight + YStepRight, c.y - XStepUp - YStepUp);
}

void DrawLine(platform::Canvas& surface, LineIndex line, platform::Color color, int width) {
    surface.SetPenWidth(width);
    surface.SetPenColor(color);
    const PixelPoint from = CellCentre(LineCells[line][0]);
    const PixelPoint to = CellCentre(LineCells[line][3]);
    surface.MoveTo(from.x, from.y);
    surface.LineTo(to.x, to.y);
}

void DrawWinningLine(LineIndex line, platform::Color color) {
    DrawLine(BoardBitmap.Surface(), line, platform::White, WinningEdgeWidth);
    DrawLine(BoardBitmap.Surface(), line, color, WinningLineWidth);
}

namespace {

// A point of a layer in cell units, p along the board's x axis and q along
// its y axis, in bitmap coordinates before rounding.
struct Place {
    double x, y;
};

Place LayerPoint(double p, double q, int z) {
    return {OriginX + p * XStepRight + q * YStepRight,
            OriginY - p * XStepUp - q * YStepUp + z * LayerStep};
}

// Writes `text` centred LabelGap pixels from `at` in the direction (dx, dy).
void LabelAt(Place at, double dx, double dy, const std::string& text) {
    const double length = std::hypot(dx, dy);
    const int x = RoundHalfEven(at.x + LabelGap * dx / length);
    const int y = RoundHalfEven(at.y + LabelGap * dy / length);
    BoardBitmap.Surface().TextOut(x, y, text, platform::TextAlign::Centre);
}

// The numbers of the move announcements "(x,y,z)": x beside the top layer's
// near edge along the row y = 0, y beside its near edge along the column
// x = 3, each axis's letter past its 3, and every layer's z at its left. They are worked out from
// the projection, so they turn with the view, and from the cell numbers, so that after the cube is
// relabelled they read as the computer now counts. Drawn before the cells, they never hide a stone.
void DrawCoordinates() {
    platform::Canvas& surface = BoardBitmap.Surface();
    surface.SetPenColor(platform::Black);
    surface.SetFontHeight(LabelFontHeight);
    // Away from the layer: along -y beside the edge y = 0, along +x beside
    // the edge x = 4.
    const double awayFromXEdgeX = -YStepRight;
    const double awayFromXEdgeY = YStepUp;
    const double awayFromYEdgeX = XStepRight;
    const double awayFromYEdgeY = -XStepUp;
    for (int k = 0; k < 4; ++k) {
        const std::string number = std::to_string(k);
        LabelAt(LayerPoint(k + 0.5, 0, 0), awayFromXEdgeX, awayFromXEdgeY, number);
        LabelAt(LayerPoint(4, k + 0.5, 0), awayFromYEdgeX, awayFromYEdgeY, number);
    }
    LabelAt(LayerPoint(4.45, 0, 0), awayFromXEdgeX, awayFromXEdgeY, "x");
    LabelAt(LayerPoint(4, 4.45, 0), awayFromYEdgeX, awayFromYEdgeY, "y");
    // The layer's left end is its corner (0, 0), the axes never pointing
    // leftwards.
    for (int z = 0; z < 4; ++z) {
        const Place middle = LayerPoint(2, 2, z);
        surface.TextOut(OriginX - LayerLabelGap, RoundHalfEven(middle.y), "z=" + std::to_string(z),
                        platform::TextAlign::Right);
    }
}

bool ThreesToWarnOf() {
    return TheMainWindow->Warn3->isChecked() && CurrentBoard.Result == InPlay &&
           (CurrentBoard.FirstThrees > 0 || CurrentBoard.SecondThrees > 0);
}

void DrawThreeWarnings() {
    for (int line = 0; line < kLines; ++line) {
        const LineState state = CurrentBoard.LineStates[line];
        if (state != FirstThree && state != SecondThree) continue;
        DrawLine(BoardBitmap.Surface(), static_cast<LineIndex>(line), platform::Lime, 2);
    }
}

}  // namespace

// Back to front: layer 3 first and layer 0, the top of the picture, last;
// inside a layer the far rows first.
void DrawBoard() {
    platform::Canvas& surface = BoardBitmap.Surface();
    surface.SetBrushColor(platform::White);
    surface.FillRect(0, 0, BoardBitmap.Width(), BoardBitmap.Height());
    DrawCoordinates();
    for (int z = 3; z >= 0; --z) {
        for (int y = 3; y >= 0; --y) {
            for (int x = 0; x <= 3; ++x) {
                const CellIndex cell = CellOf(x, y, z);
                DrawCell(cell, CurrentBoard.Cells[cell]);
            }
        }
    }
    UpdateTurnHint();
    UpdateGameState();
    if (ThreesToWarnOf()) DrawThreeWarnings();
}

// The largest picture of the bitmap's shape that fits the client area with
// no more than its top strip under the panel; centred across, and down in
// the room below the panel.
QRect FitPicture(QSize client, QSize picture, int panelHeight) {
    if (picture.isEmpty() || client.isEmpty()) return QRect(QPoint(0, 0), client);
    const double scale =
        std::max(0.0, std::min({static_cast<double>(client.width()) / picture.width(),
                                static_cast<double>(client.height()) / picture.height(),
                                static_cast<double>(client.height() - panelHeight) /
                                    (picture.height() - PanelStrip)}));
    // A hair above the exact product, so that a scale of exactly 1 or 2
    // gives the whole size; then smaller, should whole pixels not fit.
    int height = static_cast<int>(picture.height() * scale + 1e-9);
    int width = 0;
    int highest = 0;
    double strip = 0;
    for (; height > 0; --height) {
        width = static_cast<int>(
            std::lround(static_cast<double>(height) * picture.width() / picture.height()));
        strip = PanelStrip * static_cast<double>(height) / picture.height();
        highest = std::max(0, static_cast<int>(std::ceil(panelHeight - strip)));
        if (width <= client.width() && highest + height <= client.height()) break;
    }
    const int centred =
        static_cast<int>(std::floor((panelHeight + client.height() - height - strip) / 2));
    return QRect((client.width() - width) / 2, std::max(highest, centred), width, height);
}

QRect PictureRect() {
    return FitPicture(TheMainWindow->Client->size(),
                      QSize(BoardBitmap.Width(), BoardBitmap.Height()),
                      TheMainWindow->Panel->height());
}

namespace {

// The panel's width with its controls whole: its layout's wish when it has
// one, else as far right as its controls reach plus the margin they keep on
// the left.
int PanelWidth(const QWidget& panel) {
    if (panel.layout() != nullptr) return panel.sizeHint().width();
    const QRect controls = panel.childrenRect();
    if (controls.isEmpty()) return 0;
    return controls.right() + 1 + std::max(0, controls.left());
}

QSize MinimumClientSize(const QWidget& panel) {
    const int pictureWidth = static_cast<int>(std::ceil(BoardBitmap.Width() * MinimumPictureScale));
    const int pictureHeight =
        static_cast<int>(std::ceil((BoardBitmap.Height() - PanelStrip) * MinimumPictureScale));
    return QSize(std::max(PanelWidth(panel), pictureWidth), panel.height() + pictureHeight);
}

// Keeps the client area's minimum in step with the panel: whatever changes
// the panel's controls or their layout changes the minimum with them.
class MinimumSizeKeeper : public QObject {
  public:
    explicit MinimumSizeKeeper(MainWindow& form) : QObject(&form), form_(form) {
        form_.installEventFilter(this);
        WatchPanel();
        Update();
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &form_) {
            if (event->type() == QEvent::Resize) RestoreMinimum();
            return false;
        }
        switch (event->type()) {
            case QEvent::ChildAdded:
                if (watched == form_.Panel) WatchPanel();
                Update();
                break;
            case QEvent::ChildRemoved:
            case QEvent::LayoutRequest:
            case QEvent::Move:
            case QEvent::Resize:
            case QEvent::Show:
            case QEvent::Hide:
                Update();
                break;
            default:
                break;
        }
        return false;
    }

  private:
    void WatchPanel() {
        form_.Panel->installEventFilter(this);
        for (QObject* child : form_.Panel->children()) child->installEventFilter(this);
    }

    // A desktop without a window manager lets the window be made smaller
    // than its minimum; it is put back once the resize is over.
    void RestoreMinimum() {
        const QSize minimum = form_.minimumSize();
        if (form_.width() >= minimum.width() && form_.height() >= minimum.height()) return;
        QTimer::singleShot(0, &form_,
                           [this] { form_.resize(form_.size().expandedTo(form_.minimumSize())); });
    }

    void Update() {
        const QSize minimum = MinimumClientSize(*form_.Panel);
        if (form_.Client->minimumSize() != minimum) form_.Client->setMinimumSize(minimum);
    }

    MainWindow& form_;
};

}  // namespace

void MainWindow::KeepMinimumSize() {
    minimumSizeKeeper_ = new MinimumSizeKeeper(*this);
}

}  // namespace zandrik
