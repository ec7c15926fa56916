// Positions from seeded self-play, the one generator the differential test,
// the benchmarks, zandrik-selfplay-positions and zandrik-think --bench share.
#pragma once

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/board.h"

namespace zandrik::oracle {

// A run of games, each from 0 to 3 random opening stones, played on by
// whoever uses it. The openings, and any further seeds asked for, come from
// one generator seeded once.
class SelfPlay {
  public:
    explicit SelfPlay(std::uint64_t seed);

    // Starts the next game: the empty board and its opening stones.
    void NewGame();
    bool InPlay() const { return board_.Result == zandrik::InPlay; }
    void Play(CellIndex cell);
    const Board& board() const { return board_; }
    const std::vector<CellIndex>& moves() const { return moves_; }
    // A seed drawn from the same generator, for a decision's tie-breaking.
    std::uint64_t NextSeed() { return rng_(); }

  private:
    std::mt19937_64 rng_;
    Board board_{};
    std::vector<CellIndex> moves_;
};

// Every position that level-3 self-play had to decide on in `games` games
// from `seed`, handed to `visit` as a move list in play order; the
// tie-breaking draws come from one Random(seed).
void VisitSelfPlayPositions(std::uint64_t games, std::uint64_t seed,
                            const std::function<void(const std::vector<CellIndex>&)>& visit);

// Those positions' move lists.
std::vector<std::vector<CellIndex>> SelfPlayPositions(int games, std::uint64_t seed);

// The boards of those positions.
std::vector<Board> SelfPlayBoards(int games, std::uint64_t seed);

// "12,0,63": the cells in play order.
std::string MoveListText(const std::vector<CellIndex>& moves);

}  // namespace zandrik::oracle
