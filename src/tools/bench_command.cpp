#include "tools/bench_command.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/player.h"
#include "oracle/selfplay.h"
#include "oracle/think_harness.h"

namespace zandrik::tool {

namespace {

// The positions: every decision of a few games of seeded level-3 self-play.
constexpr int kGames = 40;
constexpr std::uint64_t kSeed = 20261216;

// FNV-1a over the text of each result, so that the number does not depend on
// the machine's byte order or type sizes.
class Signature {
  public:
    void Add(const std::string& text) {
        for (unsigned char c : text) {
            hash_ ^= c;
            hash_ *= 0x100000001b3ull;
        }
        hash_ ^= 0xff;  // ends the field
        hash_ *= 0x100000001b3ull;
    }
    void Add(long long value) { Add(std::to_string(value)); }
    std::uint64_t Value() const { return hash_; }

  private:
    std::uint64_t hash_ = 0xcbf29ce484222325ull;
};

// A decision at `level`: the move, whether it was made, the tie list and its
// score, the whole commentary and where the random generator stands.
void AddDecision(Signature& signature, const Board& board, int level, bool trace,
                 std::uint64_t seed) {
    const oracle::ThinkRun run = oracle::RunThink(board, level, {trace, seed, nullptr, {}});
    signature.Add(run.decided);
    signature.Add(run.move);
    signature.Add(run.outcome.fromTieList);
    signature.Add(run.outcome.bestScore);
    for (CellIndex cell : run.outcome.ties) signature.Add(cell);
    signature.Add(run.Text());
    signature.Add(run.nextDraw);
}

// The searches' values and the chase counters they leave.
void AddSearches(Signature& signature, const Board& board) {
    for (int depth = 0; depth <= 2; ++depth) signature.Add(Search(board, depth, nullptr));
    for (int depth = 1; depth <= 3; ++depth) {
        ChaseCounters chase;
        signature.Add(FindChase(board, depth, nullptr, chase));
        signature.Add(chase.nodes);
        signature.Add(chase.cutOff);
    }
    ChaseCounters verdict;
    signature.Add(OpponentChaseVerdict(board, nullptr, verdict));
    signature.Add(verdict.nodes);
    signature.Add(verdict.cutOff);
}

}  // namespace

int RunBenchCommand(std::ostream& out) {
    const auto start = std::chrono::steady_clock::now();
    Signature signature;
    const auto positions = oracle::SelfPlayPositions(kGames, kSeed);
    std::uint64_t seed = kSeed;
    for (std::size_t i = 0; i < positions.size(); ++i) {
        signature.Add(oracle::MoveListText(positions[i]));
        Board board;
        InitBoard(board);
        for (CellIndex cell : positions[i]) PlayMove(board, cell);
        // Every other position with the trace, whose scoring is exact, the
        // rest through the shortcuts of the quiet decision.
        for (int level = 1; level <= 3; ++level)
            AddDecision(signature, board, level, (i + level) % 2 == 0, ++seed);
        AddSearches(signature, board);
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    char text[160];
    std::snprintf(text, sizeof text,
                  "positions %zu, levels 1 to 3\nsignature %016llx\ntime %.2f s\n",
                  positions.size(), static_cast<unsigned long long>(signature.Value()), seconds);
    out << text;
    return 0;
}

}  // namespace zandrik::tool
