#include "app/board_view.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "app/rounding.h"

namespace zandrik {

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


// The hint's mark: a small orange disc in the middle of the cell.
inline constexpr platform::Color HintColor{255, 140, 0};
inline constexpr int HintRadius = 7;

inline constexpr int CellSpan = 40;  // pixels along a cell edge before projection

// A point of a layer in cell units, p along the board's x axis and q along
// its y axis, in bitmap coordinates before rounding.
struct Place {
    double x, y;
};

}  // namespace

BoardView::BoardView() {
    bitmap_.SetWidth(BoardBitmapSize);
    bitmap_.SetHeight(BoardBitmapSize);
    setAngles(tilt_, turn_);
}

// The origin is chosen so that the middle of every layer (x = y = 2) lies at
// bitmap x 200 and the middle of the stack close to bitmap y 214.
void BoardView::setAngles(double tilt, double turn) {
    tilt_ = tilt;
    turn_ = turn;
    const double t = Radians(tilt);
    const double r = Radians(turn);
    Projection& p = projection_;
    p.layerStep = RoundHalfEven(98 * std::cos(t));
    p.xStepRight = RoundHalfEven(40 * std::cos(r));
    p.yStepRight = RoundHalfEven(40 * std::sin(r));
    p.xStepUp = RoundHalfEven(-40 * std::sin(t) * std::sin(r));
    p.yStepUp = RoundHalfEven(40 * std::sin(t) * std::cos(r));
    p.originY = 2 * (p.yStepUp + p.xStepUp) - RoundHalfEven(1.5 * p.layerStep) + 214;
    p.originX = 200 - 2 * (p.xStepRight + p.yStepRight);
}

PixelPoint BoardView::cellCorner(CellIndex cell) const {
    const CellCoord c = CoordOf(cell);
    const Projection& p = projection_;
    return {p.originX + c.x * p.xStepRight + c.y * p.yStepRight,
            p.originY - c.x * p.xStepUp - c.y * p.yStepUp + c.z * p.layerStep};
}

PixelPoint BoardView::cellCentre(CellIndex cell) const {
    const PixelPoint corner = cellCorner(cell);
    const Projection& p = projection_;
    return {corner.x + HalveTowardZero(p.xStepRight + p.yStepRight),
            corner.y - HalveTowardZero(p.xStepUp + p.yStepUp)};
}

void BoardView::drawCell(CellIndex cell, int owner, CellIndex lastMove) {
    platform::Canvas& surface = bitmap_.Surface();
    const Projection& p = projection_;
    surface.SetPenWidth(2);
    const PixelPoint c = cellCorner(cell);
    surface.SetPenColor(platform::Black);
    // The outline in two halves: the far half before the stone, the near
    // half after it, so that the stone sits inside its cell.
    surface.MoveTo(c.x, c.y);
    surface.LineTo(c.x + p.yStepRight, c.y - p.yStepUp);
    surface.LineTo(c.x + p.xStepRight + p.yStepRight, c.y - p.xStepUp - p.yStepUp);
    const PixelPoint m = cellCentre(cell);
    if (owner != 0) {
        surface.SetBrushColor(owner == 1 ? platform::Red : platform::Blue);
        surface.Ellipse(m.x - StoneRadius, m.y - StoneRadius, m.x + StoneRadius, m.y + StoneRadius);
        if (cell == lastMove) {
            surface.SetBrushStyle(platform::BrushStyle::Clear);
            surface.SetPenColor(platform::Lime);
            surface.Ellipse(m.x - RingRadius, m.y - RingRadius, m.x + RingRadius, m.y + RingRadius);
            surface.SetBrushStyle(platform::BrushStyle::Solid);
        }
    }
    surface.SetPenWidth(2);
    surface.SetPenColor(platform::Black);
    surface.MoveTo(c.x, c.y);
    surface.LineTo(c.x + p.xStepRight, c.y - p.xStepUp);
    surface.LineTo(c.x + p.xStepRight + p.yStepRight, c.y - p.xStepUp - p.yStepUp);
}

void BoardView::drawLine(LineIndex line, platform::Color color, int width) {
    platform::Canvas& surface = bitmap_.Surface();
    surface.SetPenWidth(width);
    surface.SetPenColor(color);
    const PixelPoint from = cellCentre(LineCells[line][0]);
    const PixelPoint to = cellCentre(LineCells[line][3]);
    surface.MoveTo(from.x, from.y);
    surface.LineTo(to.x, to.y);
}

void BoardView::drawWinningLine(LineIndex line, platform::Color color) {
    drawLine(line, platform::White, WinningEdgeWidth);
    drawLine(line, color, WinningLineWidth);
}

void BoardView::drawHint(CellIndex cell) {
    platform::Canvas& surface = bitmap_.Surface();
    const PixelPoint m = cellCentre(cell);
    surface.SetPenWidth(1);
    surface.SetPenColor(HintColor);
    surface.SetBrushColor(HintColor);
    surface.Ellipse(m.x - HintRadius, m.y - HintRadius, m.x + HintRadius, m.y + HintRadius);
}

// The numbers of the move announcements "(x,y,z)": x beside the top layer's
// near edge along the row y = 0, y beside its near edge along the column
// x = 3, each axis's letter past its 3, and every layer's z at its left. They are worked out from
// the projection, so they turn with the view, and from the cell numbers, so that after the cube is
// relabelled they read as the computer now counts. Drawn before the cells, they never hide a stone.
void BoardView::drawCoordinates() {
    platform::Canvas& surface = bitmap_.Surface();
    const Projection& p = projection_;
    const auto layerPoint = [&p](double x, double y, int z) {
        return Place{p.originX + x * p.xStepRight + y * p.yStepRight,
                     p.originY - x * p.xStepUp - y * p.yStepUp + z * p.layerStep};
    };
    // Writes `text` centred LabelGap pixels from `at` in the direction (dx, dy).
    const auto labelAt = [&surface](Place at, double dx, double dy, const std::string& text) {
        const double length = std::hypot(dx, dy);
        const int x = RoundHalfEven(at.x + LabelGap * dx / length);
        const int y = RoundHalfEven(at.y + LabelGap * dy / length);
        surface.TextOut(x, y, text, platform::TextAlign::Centre);
    };
    surface.SetPenColor(platform::Black);
    surface.SetFontHeight(LabelFontHeight);
    // Away from the layer: along -y beside the edge y = 0, along +x beside
    // the edge x = 4.
    const double awayFromXEdgeX = -p.yStepRight;
    const double awayFromXEdgeY = p.yStepUp;
    const double awayFromYEdgeX = p.xStepRight;
    const double awayFromYEdgeY = -p.xStepUp;
    for (int k = 0; k < 4; ++k) {
        const std::string number = std::to_string(k);
        labelAt(layerPoint(k + 0.5, 0, 0), awayFromXEdgeX, awayFromXEdgeY, number);
        labelAt(layerPoint(4, k + 0.5, 0), awayFromYEdgeX, awayFromYEdgeY, number);
    }
    labelAt(layerPoint(4.45, 0, 0), awayFromXEdgeX, awayFromXEdgeY, "x");
    labelAt(layerPoint(4, 4.45, 0), awayFromYEdgeX, awayFromYEdgeY, "y");
    // The layer's left end is its corner (0, 0), the axes never pointing
    // leftwards.
    for (int z = 0; z < 4; ++z) {
        const Place middle = layerPoint(2, 2, z);
        surface.TextOut(p.originX - LayerLabelGap, RoundHalfEven(middle.y), "z=" + std::to_string(z),
                        platform::TextAlign::Right);
    }
}

void BoardView::drawThreeWarnings(const Board& board) {
    for (int line = 0; line < kLines; ++line) {
        const LineState state = board.LineStates[line];
        if (state != FirstThree && state != SecondThree) continue;
        drawLine(static_cast<LineIndex>(line), platform::Lime, 2);
    }
}

// Back to front: layer 3 first and layer 0, the top of the picture, last;
// inside a layer the far rows first.
void BoardView::drawBoard(const Board& board) {
    platform::Canvas& surface = bitmap_.Surface();
    surface.SetBrushColor(platform::White);
    surface.FillRect(0, 0, bitmap_.Width(), bitmap_.Height());
    drawCoordinates();
    for (int z = 3; z >= 0; --z) {
        for (int y = 3; y >= 0; --y) {
            for (int x = 0; x <= 3; ++x) {
                const CellIndex cell = CellOf(x, y, z);
                drawCell(cell, board.Cells[cell], board.LastMove);
            }
        }
    }
}

// Inverts the projection layer by layer from the top; u and v are the
// point's position along the layer's x and y axes in fortieths of a cell.
int BoardView::pickCell(int bitmapX, int bitmapY) const {
    const double tilt = Radians(tilt_);
    const double turn = Radians(turn_);
    const int dx = bitmapX - projection_.originX;
    const int dy = bitmapY - projection_.originY;
    for (int layer = 0; layer < 4; ++layer) {
        const int e = RoundHalfEven((dy - layer * projection_.layerStep) / std::sin(tilt));
        const int u = RoundHalfEven(dx * std::cos(turn) + e * std::sin(turn));
        const int v = RoundHalfEven(dx * std::sin(turn) - e * std::cos(turn));
        if (u <= 0 || v <= 0) continue;
        const int x = u / CellSpan;
        const int y = v / CellSpan;
        if (x >= 4 || y >= 4) continue;
        return CellOf(x, y, layer);
    }
    return -1;
}

int ScaleToBitmap(int clientPos, int clientSize, int bitmapSize) {
    if (clientSize == bitmapSize || clientSize <= 0) return clientPos;
    return RoundHalfEven(static_cast<double>(bitmapSize * clientPos) / clientSize);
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

QSize MinimumClientSize(int panelWidth, int panelHeight, QSize bitmap) {
    const int pictureWidth = static_cast<int>(std::ceil(bitmap.width() * MinimumPictureScale));
    const int pictureHeight =
        static_cast<int>(std::ceil((bitmap.height() - PanelStrip) * MinimumPictureScale));
    return QSize(std::max(panelWidth, pictureWidth), panelHeight + pictureHeight);
}

}  // namespace zandrik
