// The picture of the cube: four layers of 4 × 4 parallelogram cells stacked
// in an oblique projection, layer 0 at the top, drawn into a 400 × 400
// bitmap with the coordinates the computer announces its moves in; the view
// angles it is drawn under, and the way back from a point of the picture to
// a cell.
#pragma once

#include <QRect>
#include <QSize>

#include "engine/board.h"
#include "platform/canvas.h"

namespace zandrik {

// View angles in degrees: tilt 10..30 in steps of 2, turn 0..90 in steps of 5.
inline constexpr double InitialTiltAngle = 20.0;
inline constexpr double InitialTurnAngle = 30.0;
inline constexpr int BoardBitmapSize = 400;

// The bitmap coordinates of a cell's corner and centre under the projection.
struct PixelPoint {
    int x, y;
    friend bool operator==(const PixelPoint&, const PixelPoint&) = default;
};

// The projection, derived from the angles. (originX, originY) is the outer
// corner of cell (0, 0, 0); the steps are bitmap displacements for one cell
// along the board's axes and one layer down.
struct Projection {
    int originX = 0;
    int originY = 0;
    int xStepRight = 0;
    int yStepRight = 0;
    int yStepUp = 0;
    int xStepUp = 0;
    int layerStep = 0;
};

class BoardView {
  public:
    BoardView();

    double tilt() const { return tilt_; }
    double turn() const { return turn_; }
    // Sets the angles and works out the projection again; the picture is
    // redrawn by the next drawBoard.
    void setAngles(double tilt, double turn);
    const Projection& projection() const { return projection_; }

    platform::Bitmap& bitmap() { return bitmap_; }
    const platform::Bitmap& bitmap() const { return bitmap_; }

    PixelPoint cellCorner(CellIndex cell) const;
    PixelPoint cellCentre(CellIndex cell) const;

    // Drawing, in the order a picture is made: the board (background,
    // coordinates, every cell with its stone and the last move's ring), then
    // what lies over it.
    void drawBoard(const Board& board);
    void drawCell(CellIndex cell, int owner, CellIndex lastMove);
    void drawLine(LineIndex line, platform::Color color, int width);
    // The winning line, drawn so that it shows across the winner's own stones.
    void drawWinningLine(LineIndex line, platform::Color color);
    // The hint's mark on a cell.
    void drawHint(CellIndex cell);
    // Every line with three stones of one side, in green.
    void drawThreeWarnings(const Board& board);

    // The cell at a bitmap point (the uppermost layer wins), -1 when the
    // point is on none.
    int pickCell(int bitmapX, int bitmapY) const;

  private:
    void drawCoordinates();

    double tilt_ = InitialTiltAngle;
    double turn_ = InitialTurnAngle;
    Projection projection_;
    platform::Bitmap bitmap_;
};

// Where the picture lies in a client area of the given size below a panel of
// the given height: the bitmap's shape kept, centred.
QRect FitPicture(QSize client, QSize picture, int panelHeight);
// The client area a picture of `bitmap`'s size still plays on below the
// panel: as wide as the panel's controls or three quarters of the bitmap.
QSize MinimumClientSize(int panelWidth, int panelHeight, QSize bitmap);

// A coordinate in the picture's rectangle scaled to the bitmap.
int ScaleToBitmap(int clientPos, int clientSize, int bitmapSize);

}  // namespace zandrik
