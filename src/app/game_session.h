// The live game: the position on view, its record with the redo tail, and
// who plays each side. Every change of the game goes through here; the
// windows hear of it from the main window, which keeps them in step.
#pragma once

#include <QObject>

#include <vector>

#include "engine/board.h"

namespace zandrik {

class GameSession : public QObject {
    Q_OBJECT
  public:
    explicit GameSession(QObject* parent = nullptr);

    // The empty board with the first position().MoveCount moves of the
    // record played on it.
    const Board& position() const { return position_; }
    // The whole record; the moves past the position are its redo tail.
    const std::vector<CellIndex>& record() const { return record_; }
    int recordLength() const { return static_cast<int>(record_.size()); }

    // A side's level: 0 a human, 1..4 the computer, -1 none chosen.
    int level(Side side) const { return side == 1 ? firstLevel_ : secondLevel_; }
    void setLevel(Side side, int level);
    // The level of the side to move, and of the side to move after `count`
    // moves of the record.
    int levelToMove() const { return level(position_.SideToMove); }
    int levelAfter(int count) const { return level(count % 2 == 0 ? 1 : 2); }

    // Whether `cell` is an empty cell of the board.
    bool canPlay(CellIndex cell) const { return cell < kCells && position_.Cells[cell] == 0; }
    // Plays a cell canPlay allows; the redo tail goes.
    void play(CellIndex cell);
    // The empty board and an empty record.
    void reset();
    // The position after `count` moves of the record, 0..recordLength().
    void stepTo(int count);
    // A new record shown after its first `shown` moves; the levels stay.
    void setRecord(std::vector<CellIndex> moves, int shown);
    // Relabels the position and every recorded move by the symmetry
    // (s1, s2, s3).
    void relabel(AxisSelector s1, AxisSelector s2, AxisSelector s3);
    // The move count "take back" returns to: the latest earlier position
    // with a human to move, -1 when there is none.
    int takeBackTarget() const;

  signals:
    void levelsChanged();

  private:
    Board position_{};  // zeroed: boards are compared byte for byte, the spare byte included
    std::vector<CellIndex> record_;
    int firstLevel_ = 0;
    int secondLevel_ = 0;
};

}  // namespace zandrik
