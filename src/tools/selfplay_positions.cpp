// zandrik-selfplay-positions GAMES SEED: plays GAMES seeded level-3 games of
// the computer against itself, each from 0 to 3 random opening stones to the
// end, and prints every position it had to decide on as a move list, one per
// line: the input of `zandrik-think --positions`.
#include <charconv>
#include <cstdint>
#include <iostream>
#include <string>

#include "oracle/selfplay.h"

namespace {

bool ParseNumber(const char* text, std::uint64_t& value) {
    const std::string s(text);
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    return ec == std::errc() && end == s.data() + s.size();
}

}  // namespace

int main(int argc, char** argv) {
    std::uint64_t games = 0, seed = 0;
    if (argc != 3 || !ParseNumber(argv[1], games) || !ParseNumber(argv[2], seed)) {
        std::cerr << "usage: zandrik-selfplay-positions GAMES SEED (two decimal numbers)\n";
        return 2;
    }
    zandrik::oracle::VisitSelfPlayPositions(games, seed, [](const auto& moves) {
        std::cout << zandrik::oracle::MoveListText(moves) << '\n';
    });
    return 0;
}
