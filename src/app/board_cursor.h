// The keyboard's cell on the board: a cursor that the arrows move within a
// layer in the directions they point on the picture, PageUp and PageDown
// between layers, and that Enter or Space plays. It is drawn by the window
// over the picture, never into the board's bitmap, and only while the
// keyboard is in use: the first key shows it where it is, a click on the
// board hides it again.
#pragma once

#include <array>

#include "app/board_view.h"
#include "engine/board.h"

namespace zandrik {

enum class CursorStep { Left, Right, Up, Down, LayerUp, LayerDown };

class BoardCursor {
  public:
    // The cell (1,1,0) of the top layer at start.
    static constexpr CellIndex StartCell = 5;

    CellIndex cell() const { return cell_; }
    bool shown() const { return shown_; }
    void show() { shown_ = true; }
    void hide() { shown_ = false; }
    void place(CellIndex cell) { cell_ = cell; }

    // Moves one cell. Left and right follow the board axis that runs most
    // nearly across the picture under `projection`, up and down the other
    // one, so that the cursor goes the way the key points whatever the
    // view; layer up is towards layer 0, drawn at the top. At the edge of
    // the cube it stays; returns whether it moved.
    bool move(CursorStep step, const Projection& projection);
    // Follows the game when the view turns it a quarter (see
    // GameSession::relabel), so that the cursor keeps its place on the
    // picture.
    void relabel(AxisSelector s1, AxisSelector s2, AxisSelector s3);

  private:
    CellIndex cell_ = StartCell;
    bool shown_ = false;
};

// The cell's four corners in the bitmap, around its outline.
std::array<PixelPoint, 4> CellOutline(const BoardView& view, CellIndex cell);

}  // namespace zandrik
