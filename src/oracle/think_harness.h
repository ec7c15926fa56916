// One Think on one position with everything it reports collected: the
// harness that the tests, the benchmarks and zandrik-think --bench share.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/player.h"

namespace zandrik::oracle {

// A computer player: the engine's or the straightforward one.
struct Player {
    Decision (*think)(const ThinkContext&, int);
};

// The engine's player, and the straightforward one it must match.
Player EnginePlayer();
Player ReferencePlayer();

struct ThinkSetup {
    bool trace = false;  // one trace line per examined candidate
    std::uint64_t seed = 1;
    const StopFlag* stop = nullptr;
    // Called after every report, e.g. to raise the stop flag part-way.
    std::function<void(const std::string& text)> onReport;
};

// What one Think call reported and decided.
struct ThinkRun {
    bool decided = false;
    CellIndex move = 0;  // the move decided; 0 when not decided
    ThinkOutcome outcome;
    std::vector<std::pair<std::string, bool>> reports;  // text, line break
    int nextDraw = 0;  // the generator's next draw 0..999999 afterwards
    ChaseCounters chase;  // as the decision's last chase search left them

    // The reports joined, each line break written as `lineBreak`.
    std::string Text(const char* lineBreak = "\n") const;
};

ThinkRun RunThink(const Board& board, int level, const ThinkSetup& setup = {},
                  const Player& player = EnginePlayer());

}  // namespace zandrik::oracle
