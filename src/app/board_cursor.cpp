/*
 * Steps a cursor through the 4x4x4 cube by turning a key's direction on the picture into a board
 * axis and sign, and supplies the cell outline used for painting and for accessibility.
 */
#include "app/board_cursor.h"

#include <cstdlib>

namespace zandrik {

bool BoardCursor::move(CursorStep step, const Projection& p) {
    const CellCoord at = CoordOf(cell_);
    int c[3] = {at.x, at.y, at.z};
    // The axis drawn most nearly across the picture, and the sign that goes
    // right along it; the other axis and the sign that goes up.
    const bool xAcross = std::abs(p.xStepRight) >= std::abs(p.yStepRight);
    // At turn 0 x runs across, so Right adds 1 to x and Up adds 1 to y. At turn 60 the steps right
    // are 20 for x and 35 for y, so Right adds 1 to y and Up takes 1 from x.
    const int across = xAcross ? 0 : 1;
    const int rightSign = (xAcross ? p.xStepRight : p.yStepRight) >= 0 ? 1 : -1;
    const int upright = xAcross ? 1 : 0;
    const int upSign = (xAcross ? p.yStepUp : p.xStepUp) >= 0 ? 1 : -1;
    // The layer keys keep this default, z.
    int axis = 2;
    int delta = 0;
    switch (step) {
        case CursorStep::Right: axis = across; delta = rightSign; break;
        case CursorStep::Left: axis = across; delta = -rightSign; break;
        case CursorStep::Up: axis = upright; delta = upSign; break;
        case CursorStep::Down: axis = upright; delta = -upSign; break;
        case CursorStep::LayerUp: delta = -1; break;
        case CursorStep::LayerDown: delta = 1; break;
    }
    const int next = c[axis] + delta;
    if (next < 0 || next > 3) return false;
    c[axis] = next;
    cell_ = CellOf(c[0], c[1], c[2]);
    return true;
}

// Needs the same selectors as the session's relabel.
void BoardCursor::relabel(AxisSelector s1, AxisSelector s2, AxisSelector s3) {
    cell_ = TransformCell(cell_, s1, s2, s3);
}

std::array<PixelPoint, 4> CellOutline(const BoardView& view, CellIndex cell) {
    const PixelPoint c = view.cellCorner(cell);
    const Projection& p = view.projection();
    // Corners run round the edge, not row by row; up is subtracted because bitmap y grows
    // downwards.
    return {PixelPoint{c.x, c.y}, PixelPoint{c.x + p.xStepRight, c.y - p.xStepUp},
            PixelPoint{c.x + p.xStepRight + p.yStepRight, c.y - p.xStepUp - p.yStepUp},
            PixelPoint{c.x + p.yStepRight, c.y - p.yStepUp}};
}

}  // namespace zandrik
