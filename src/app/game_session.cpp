/*
 * Keeps the record and the position in step: a step back or forward replays the record from the
 * empty board instead of undoing moves. The line tables are built in the constructor, before the
 * first board is set up. Callers check cells and counts beforehand; nothing here tests them.
 */
#include "app/game_session.h"

#include <utility>

namespace zandrik {

GameSession::GameSession(QObject* parent) : QObject(parent) {
    BuildLineTables();
    InitBoard(position_);
}

void GameSession::setLevel(Side side, int level) {
    int& stored = side == 1 ? firstLevel_ : secondLevel_;
    if (stored == level) return;
    stored = level;
    emit levelsChanged();
}

void GameSession::play(CellIndex cell) {
    // After stepping back to move 5 of 8, this drops moves 6 to 8 before the new one becomes the
    // sixth.
    record_.resize(position_.MoveCount);
    record_.push_back(cell);
    PlayMove(position_, cell);
}

void GameSession::reset() {
    record_.clear();
    InitBoard(position_);
}

void GameSession::stepTo(int count) {
    InitBoard(position_);
    for (int k = 0; k < count; ++k) PlayMove(position_, record_[k]);
}

void GameSession::setRecord(std::vector<CellIndex> moves, int shown) {
    record_ = std::move(moves);
    stepTo(shown);
}

void GameSession::relabel(AxisSelector s1, AxisSelector s2, AxisSelector s3) {
    Board turned;
    TransformBoard(position_, s1, s2, s3, turned);
    turned.LastMove = TransformCell(position_.LastMove, s1, s2, s3);
    position_ = turned;
    for (CellIndex& cell : record_) cell = TransformCell(cell, s1, s2, s3);
}

// Human first, computer second, four moves played: count 3 leaves the computer to move, count 2
// the human, so 2 is returned.
int GameSession::takeBackTarget() const {
    for (int count = position_.MoveCount - 1; count >= 0; --count) {
        if (levelAfter(count) <= 0) return count;
    }
    return -1;
}

}  // namespace zandrik
