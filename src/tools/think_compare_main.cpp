// zandrik-think-compare: the computer player against the straightforward one
// on the same positions, taken in turn position by position inside one
// process, so that both meet the machine in the same state. Takes the
// options of zandrik-think (level, seed, positions); prints per player the
// positions, the total, median, 99th percentile and maximum of the
// microseconds Think took, then the speed-up in total. Each position's
// reasoning, move and tie list must be the same from both (times aside);
// otherwise the first position that differs is named and the exit status
// is 1.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "oracle/oracle_player.h"
#include "tools/think_command.h"

namespace {

using namespace zandrik;
using namespace zandrik::tool;

struct TimedText {
    std::string text;  // all but the times
    long micros = 0;
};

// AnalysePosition's text without its times: the thinking time that follows
// the move, and the TIME_US line.
TimedText Decide(const Board& board, const ThinkOptions& options, std::uint64_t seed,
                 const ThinkEngine& engine) {
    const std::string text = AnalysePosition(board, options, seed, engine);
    TimedText d;
    const std::size_t time = text.find("考慮時間＝");
    const std::size_t timeEnd = text.find('\n', time);
    const std::size_t micros = text.find("TIME_US ");
    d.text = text.substr(0, time) + text.substr(timeEnd, micros - timeEnd);
    d.micros = std::stol(text.substr(micros + 8));
    return d;
}

long Total(const std::vector<long>& micros) {
    long total = 0;
    for (long m : micros) total += m;
    return total;
}

std::string Stats(std::vector<long> micros) {
    std::sort(micros.begin(), micros.end());
    const std::size_t n = micros.size();
    const auto at = [&](double q) {
        return micros[static_cast<std::size_t>(std::ceil(q * static_cast<double>(n))) - 1];
    };
    char line[160];
    std::snprintf(line, sizeof line,
                  "positions %zu  total %ld us  median %ld us  p99 %ld us  max %ld us", n,
                  Total(micros), at(0.5), at(0.99), micros.back());
    return line;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    ThinkOptions options;
    std::string error;
    std::vector<Board> boards;
    const bool parsed = ParseThinkOptions(args, options, error);
    if (parsed && options.help) {
        std::cout << "usage: zandrik-think-compare --level N [--seed S] "
                     "(--moves LIST | --positions FILE | FILE)\n";
        return 0;
    }
    if (!parsed || !CollectPositions(options, boards, error)) {
        std::cerr << "zandrik-think-compare: " << error << "\n";
        return 2;
    }
    options.ties = true;
    options.times = true;
    const std::uint64_t seed = options.seed.value_or(1);
    const ThinkEngine fast;
    const ThinkEngine plain{oracle::Think};

    std::vector<long> fastMicros, plainMicros;
    for (std::size_t i = 0; i < boards.size(); ++i) {
        // Who goes first alternates, so that neither always finds the caches
        // as the other left them.
        const bool fastFirst = i % 2 == 0;
        const TimedText a = Decide(boards[i], options, seed, fastFirst ? fast : plain);
        const TimedText b = Decide(boards[i], options, seed, fastFirst ? plain : fast);
        if (a.text != b.text) {
            std::cerr << "zandrik-think-compare: the players decide differently on position "
                      << i + 1 << "\n";
            return 1;
        }
        (fastFirst ? fastMicros : plainMicros).push_back(a.micros);
        (fastFirst ? plainMicros : fastMicros).push_back(b.micros);
    }
    if (boards.empty()) return 0;
    std::cout << "straightforward: " << Stats(plainMicros) << "\n"
              << "optimised:       " << Stats(fastMicros) << "\n";
    char line[64];
    std::snprintf(line, sizeof line, "speed-up in total: %.1f times\n",
                  static_cast<double>(Total(plainMicros)) /
                      static_cast<double>(std::max(Total(fastMicros), 1L)));
    std::cout << line;
    return 0;
}
