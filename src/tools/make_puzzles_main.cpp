// zandrik-make-puzzles GAMES SEED [PER_GRADE]: plays GAMES seeded level-3
// games of the computer against itself, as zandrik-selfplay-positions does,
// and prints puzzle lines (engine/puzzles.h): positions of those games in
// which the side to move wins within five of its own moves with a first move
// unique up to symmetry. One puzzle a game, so that no puzzle is a later
// move of another's solution: of the grades the game offers, the one with the
// fewest puzzles so far; at most PER_GRADE of each grade, and no position
// twice up to symmetry. The solver picks the candidates (a win within nine
// plies), the exact search settles them. A summary goes to standard error.
#include <charconv>
#include <cstdint>
#include <iostream>
#include <set>
#include <string>
#include <vector>

#include "engine/perfect.h"
#include "engine/puzzles.h"
#include "oracle/selfplay.h"

namespace {

using namespace zandrik;

// Enough for the solver to see through the last moves of a game.
constexpr std::uint64_t kCandidateBudget = 3000;
constexpr int kCandidatePlies = 2 * puzzles::kMaxGrade - 1;
// The most search nodes a puzzle's check may take, a twentieth of a second:
// nearly every puzzle of four moves or fewer and about half of those of five
// fit.
constexpr std::uint64_t kMaxCheckNodes = 300000;

bool ParseNumber(const char* text, std::uint64_t& value) {
    const std::string s(text);
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    return !s.empty() && ec == std::errc() && end == s.data() + s.size();
}

}  // namespace

int main(int argc, char** argv) {
    std::uint64_t games = 0, seed = 0, perGrade = UINT64_MAX;
    if (argc < 3 || argc > 4 || !ParseNumber(argv[1], games) || !ParseNumber(argv[2], seed) ||
        (argc == 4 && !ParseNumber(argv[3], perGrade))) {
        std::cerr << "usage: zandrik-make-puzzles GAMES SEED [PER_GRADE] (decimal numbers)\n";
        return 2;
    }
    Solver solver;
    WinSearch search;
    std::set<std::pair<cube::Bits, cube::Bits>> seen;
    std::uint64_t positions = 0, candidates = 0, disagreements = 0, slow = 0;
    std::uint64_t made[puzzles::kMaxGrade + 1] = {};
    std::vector<puzzles::Puzzle> offered;  // the current game's puzzles
    std::size_t lastLength = 0;
    const auto pick = [&] {
        const puzzles::Puzzle* best = nullptr;
        for (const auto& p : offered)
            if (made[p.grade] < perGrade && (!best || made[p.grade] < made[best->grade])) best = &p;
        if (best) {
            ++made[best->grade];
            std::cout << puzzles::PuzzleLine(*best) << std::endl;
        }
        offered.clear();
    };
    oracle::VisitSelfPlayPositions(games, seed, [&](const std::vector<CellIndex>& moves) {
        // A game's positions follow each other stone by stone; fewer stones
        // start the next game.
        if (moves.size() <= lastLength) pick();
        lastLength = moves.size();
        ++positions;
        const puzzles::Puzzle position{0, moves, {}};
        const Board board = position.Position();
        const SolveResult solved = solver.Solve(board, kCandidateBudget);
        if (!WinsFor(solved, board.SideToMove) || solved.plies > kCandidatePlies) return;
        const cube::Stones canonical = cube::Canonical(cube::StonesOf(board));
        if (!seen.insert({canonical.first, canonical.second}).second) return;
        ++candidates;
        if (search.WinLength(cube::StonesOf(board), puzzles::kMaxGrade) == 0) {
            // The solver's line is a win within the plies it gives: the exact
            // search must find one too.
            ++disagreements;
            std::cerr << "disagreement: " << oracle::MoveListText(moves) << "\n";
            return;
        }
        const puzzles::Puzzle puzzle = puzzles::PuzzleFrom(moves, search);
        if (puzzle.grade == 0) return;
        // The check proves each puzzle afresh in make test: the set keeps
        // to puzzles it proves quickly.
        WinSearch check;
        const std::string wrong = puzzles::CheckPuzzle(puzzle, check);
        if (!wrong.empty()) {
            ++disagreements;
            std::cerr << "unsound: " << puzzles::PuzzleLine(puzzle) << ": " << wrong << "\n";
            return;
        }
        if (check.Nodes() > kMaxCheckNodes) {
            ++slow;
            return;
        }
        offered.push_back(puzzle);
    });
    pick();
    std::cerr << "positions " << positions << ", candidates " << candidates << ", puzzles";
    for (int g = 1; g <= puzzles::kMaxGrade; ++g) std::cerr << " " << made[g];
    std::cerr << " (grades 1 to " << puzzles::kMaxGrade << "), " << slow
              << " left out as slow to check, search nodes " << search.Nodes() << "\n";
    return disagreements == 0 ? 0 : 1;
}
