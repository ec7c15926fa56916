/*
 * Lets the engine's player play level-3 games against itself and hands out the positions it had to
 * decide on. VisitSelfPlayPositions drives it: it shows the move list so far, then plays the
 * chosen move, until the game leaves InPlay. SelfPlayPositions collects those lists and
 * SelfPlayBoards replays them into boards.
 */
#include "oracle/selfplay.h"

#include "engine/player.h"

namespace zandrik::oracle {

SelfPlay::SelfPlay(std::uint64_t seed) : rng_(seed) {
    BuildLineTables();
}

void SelfPlay::NewGame() {
    InitBoard(board_);
    moves_.clear();
    // The remainder is 0 to 3, so a draw of 6 places 2 stones.
    for (int i = static_cast<int>(rng_() % 4); i > 0; --i) {
        CellIndex cell;
        do cell = static_cast<CellIndex>(rng_() % kCells);
        while (board_.Cells[cell] != 0);
        Play(cell);
    }
}

void SelfPlay::Play(CellIndex cell) {
    PlayMove(board_, cell);
    moves_.push_back(cell);
}

void VisitSelfPlayPositions(std::uint64_t games, std::uint64_t seed,
                            const std::function<void(const std::vector<CellIndex>&)>& visit) {
    SelfPlay play(seed);
    // Kept across games, so a game's tie-breaks depend on the draws of the games before it.
    Random random(seed);
    for (std::uint64_t game = 0; game < games; ++game) {
        play.NewGame();
        while (play.InPlay()) {
            // This is the live list, which the Play below extends; a visitor that keeps it must
            // copy it.
            visit(play.moves());
            ThinkContext context;
            context.board = &play.board();
            context.random = &random;
            play.Play(Think(context, 3).move);
        }
    }
}

std::vector<std::vector<CellIndex>> SelfPlayPositions(int games, std::uint64_t seed) {
    std::vector<std::vector<CellIndex>> positions;
    VisitSelfPlayPositions(
        static_cast<std::uint64_t>(games), seed,
        [&](const std::vector<CellIndex>& moves) { positions.push_back(moves); });
    return positions;
}

std::vector<Board> SelfPlayBoards(int games, std::uint64_t seed) {
    std::vector<Board> boards;
    for (const auto& moves : SelfPlayPositions(games, seed)) {
        Board board;
        InitBoard(board);
        for (CellIndex cell : moves) PlayMove(board, cell);
        boards.push_back(board);
    }
    return boards;
}

std::string MoveListText(const std::vector<CellIndex>& moves) {
    std::string text;
    for (CellIndex m : moves) text += (text.empty() ? "" : ",") + std::to_string(m);
    return text;
}

}  // namespace zandrik::oracle
