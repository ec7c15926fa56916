// zandrik-selfplay-positions GAMES SEED: plays GAMES seeded level-3 games of
// the computer against itself, each from 0 to 3 random opening stones to the
// end, and prints every position it had to decide on as a move list, one per
// line: the input of `zandrik-think --positions`.
#include <charconv>
#include <cstdint>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include "engine/basic.h"
#include "engine/calc.h"

namespace {

bool ParseNumber(const char* text, std::uint64_t& value) {
    const std::string s(text);
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    return ec == std::errc() && end == s.data() + s.size();
}

std::string MoveList(const std::vector<zandrik::CellIndex>& moves) {
    std::string text;
    for (auto m : moves) text += (text.empty() ? "" : ",") + std::to_string(m);
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace zandrik;
    std::uint64_t games = 0, seed = 0;
    if (argc != 3 || !ParseNumber(argv[1], games) || !ParseNumber(argv[2], seed)) {
        std::cerr << "usage: zandrik-selfplay-positions GAMES SEED (two decimal numbers)\n";
        return 2;
    }
    BuildLineTables();
    std::mt19937_64 rng(seed);
    Random random(seed);
    for (std::uint64_t game = 0; game < games; ++game) {
        Board board;
        InitBoard(board);
        std::vector<CellIndex> moves;
        const int opening = static_cast<int>(rng() % 4);
        for (int i = 0; i < opening; ++i) {
            CellIndex cell;
            do cell = static_cast<CellIndex>(rng() % kCells);
            while (board.Cells[cell] != 0);
            PlayMove(board, cell);
            moves.push_back(cell);
        }
        while (board.Result == InPlay) {
            std::cout << MoveList(moves) << '\n';
            ThinkContext context;
            context.board = &board;
            context.random = &random;
            Think(context, 3);
            PlayMove(board, ChosenMove);
            moves.push_back(ChosenMove);
        }
    }
    return 0;
}
