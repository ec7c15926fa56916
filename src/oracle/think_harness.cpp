/*
 * Runs one Think with a chosen player under a given seed and collects its reports, outcome and
 * decision in a ThinkRun, so that runs of two players can be compared field by field.
 */
#include "oracle/think_harness.h"

#include "oracle/oracle_player.h"

namespace zandrik::oracle {

Player EnginePlayer() {
    return {zandrik::Think};
}

Player ReferencePlayer() {
    return {oracle::Think};
}

std::string ThinkRun::Text(const char* lineBreak) const {
    std::string text;
    for (const auto& [t, broken] : reports) {
        text += t;
        if (broken) text += lineBreak;
    }
    return text;
}

ThinkRun RunThink(const Board& board, int level, const ThinkSetup& setup, const Player& player) {
    ThinkRun run;
    Random random(setup.seed);
    ThinkContext context;
    context.board = &board;
    context.report = [&](const std::string& text, bool lineBreak) {
        // Stored before onReport runs, so a report that makes the callback raise the stop flag is
        // still in the run.
        run.reports.emplace_back(text, lineBreak);
        if (setup.onReport) setup.onReport(text);
    };
    context.stop = setup.stop;
    context.debugTrace = setup.trace;
    context.random = &random;
    context.outcome = &run.outcome;
    const Decision decision = player.think(context, level);
    run.decided = decision.decided;
    run.move = decision.move;
    run.chase = {decision.chaseNodes, decision.chaseCutOff};
    // Exposes runs that made the same move but used a different number of draws.
    run.nextDraw = random.Next(1000000);
    return run;
}

}  // namespace zandrik::oracle
