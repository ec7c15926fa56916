// The computer player: candidate scoring, the negamax and three-chase
// searches, and the move decision with its commentary.
//
// Nothing here knows about windows or threads. Whoever runs Think hands it
// the board to decide on, a report function for its commentary, a stop flag
// that it reads afresh at every check, and the random generator that breaks
// ties. The game's thinking thread, zandrik-think, the tests and the
// benchmarks all run this one Think.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "engine/board.h"

namespace zandrik {

// Scores are seen from the side to move.
inline constexpr int WinScore = 1000000;
inline constexpr int LossScore = -1000000;
inline constexpr int NoScore = -100000000;
// Verdicts on the opponent's three chase after a blocking move.
inline constexpr int ChaseMaybeScore = -200000;
inline constexpr int ChaseYesScore = -500000;

inline constexpr int OwnChaseBudget = 50000;
inline constexpr int OpponentChaseBudget = 10000;

// The thread's stop request. Set by the main thread, read here afresh at
// every check so that a stop takes effect within one trial move.
using StopFlag = std::atomic<bool>;

// Appends text to the commentary; with lineBreak the line ends after it.
using ReportFn = std::function<void(const std::string& text, bool lineBreak)>;

// Uniform draws for the tie lists. Seeded once per run of the thread.
// The generator renews its state in blocks, at the draw that needs the next
// block. One value is drawn ahead, so that the first block is made when the
// generator is seeded rather than inside the first decision; the values come
// in the generator's own order.
class Random {
  public:
    explicit Random(std::uint64_t seed = 0) : engine_(seed), ahead_(engine_()) {}
    void Seed(std::uint64_t seed) {
        engine_.seed(seed);
        ahead_ = engine_();
    }
    // A uniformly drawn integer 0..n-1; n must be at least 1.
    int Next(int n);

  private:
    // The values in the generator's order, the one drawn ahead first.
    struct Source {
        using result_type = std::mt19937_64::result_type;
        static constexpr result_type min() { return std::mt19937_64::min(); }
        static constexpr result_type max() { return std::mt19937_64::max(); }
        result_type operator()() { return std::exchange(random.ahead_, random.engine_()); }
        Random& random;
    };

    std::mt19937_64 engine_;
    std::mt19937_64::result_type ahead_;
};

// How Think's decision was reached, for analysis and tests: either a tie
// list drawn from (with its best score), or a single move of the own-three,
// opponent-three or own-chase step.
struct ThinkOutcome {
    bool fromTieList = false;
    int bestScore = NoScore;
    std::vector<CellIndex> ties;
};

struct ThinkContext {
    const Board* board = nullptr;     // the live position; not changed
    ReportFn report;                  // may be empty: nothing is reported
    const StopFlag* stop = nullptr;   // may be null: never stops
    bool debugTrace = false;          // one trace line per examined candidate
    Random* random = nullptr;         // must be set
    ThinkOutcome* outcome = nullptr;  // optional
};

// What the chase searches count, in an object their caller owns: the
// positions ChaseWins examined and whether some chase line reached its depth
// limit. FindChase and ChaseWins add to what it holds; the verdicts start it
// afresh.
struct ChaseCounters {
    int nodes = 0;
    bool cutOff = false;
};

// What Think decided. `move` is a cell only when `decided`; a stop request
// that ends Think before a move is chosen leaves `decided` false. The chase
// counters are those the decision's last chase search left, zero when it ran
// none.
struct Decision {
    bool decided = false;
    CellIndex move = 0;
    int chaseNodes = 0;
    bool chaseCutOff = false;
};

int Evaluate(const Board& board);
int Search(const Board& board, int depth, const StopFlag* stop);
// The three chase searches count into `counters`.
int FindChase(const Board& board, int depth, const StopFlag* stop, ChaseCounters& counters);
bool ChaseWins(const Board& board, int depth, const StopFlag* stop, ChaseCounters& counters);

// The verdict on the three chase of the side to move of `board`, by
// deepening FindChase until an iteration is complete without a chase or
// the node count exceeds OpponentChaseBudget: 0 none, ChaseMaybeScore when
// the last iteration was cut, ChaseYesScore when it found a chase uncut.
// `counters` are left as the last iteration leaves them.
int OpponentChaseVerdict(const Board& board, const StopFlag* stop, ChaseCounters& counters);

// The same verdict as the decision reaches it, with every shortcut it takes;
// `counters` are left as those happen to leave them.
int QuickOpponentChaseVerdict(const Board& board, const StopFlag* stop, ChaseCounters& counters);

// Decides a move for the side to move of *context.board at level 1..3.
Decision Think(const ThinkContext& context, int level);

// The line each decision's commentary starts with, after an empty line:
// "----- 思考ルーチン開始(n) ------", n being the move to be decided.
std::string ThinkHeader(const Board& board);

// Think without its two opening lines, for a decision that reports its own
// header and goes on as a level of Think (level 4 where it settles nothing).
Decision ThinkWithoutHeader(const ThinkContext& context, int level);

// The thinking thread's line after each decision, in two reports: the move,
// "(x,y,z)に打ちます。", then the thinking time, "考慮時間＝s.ss秒".
std::string MoveText(CellIndex cell);
// A cell as the commentary names it: "(x,y,z)".
std::string CellText(CellIndex cell);
std::string ThinkingTimeText(double seconds);

}  // namespace zandrik
