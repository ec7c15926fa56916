// The picture of the cube: four layers of 4 × 4 parallelogram cells stacked
// in an oblique projection, layer 0 at the top, drawn into BoardBitmap.
#include <QAction>

#include <cmath>
#include <numbers>

#include "app/Unit1.h"
#include "app/rounding.h"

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

namespace {

bool ThreesToWarnOf() {
    return Form1->Warn3->isChecked() && CurrentBoard.Result == InPlay &&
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

}  // namespace zandrik
