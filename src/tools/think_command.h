// zandrik-think: the computer player's reasoning on given positions, as the
// game's message window would show it, for players and for checking the
// engine from outside.
#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/board.h"
#include "engine/player.h"

namespace zandrik::tool {

struct ThinkOptions {
    int level = 0;
    bool debug = false;
    bool ties = false;
    bool times = false;
    bool help = false;
    bool bench = false;  // --bench: the regression signature alone
    bool version = false;  // --version: the name and version alone
    std::optional<std::uint64_t> seed;
    // --lang: "ja" (the default), "en" or "auto" (the locale's language).
    std::optional<std::string> language;
    // The solver's modes (solve_command.h); --level is not needed with them.
    bool solve = false;
    bool prove = false;
    bool verifyBook = false;
    std::optional<std::uint64_t> budget;     // --budget NODES
    std::optional<std::string> writeBook;    // --write-book FILE
    std::optional<std::string> book;         // --book FILE
    // A game's review and the puzzles' check (review_command.h, puzzle_command.h).
    bool review = false;
    bool checkPuzzles = false;  // FILE, if given, is the puzzle set
    // Exactly one of the three sources is given.
    std::optional<std::string> moves;       // --moves LIST
    std::optional<std::string> positions;   // --positions FILE
    std::optional<std::string> recordFile;  // FILE, a game record
};

// Reads the command line (without the program name). On failure returns
// false with a one-line message in `error`.
bool ParseThinkOptions(const std::vector<std::string>& args, ThinkOptions& options,
                       std::string& error);

// "12,0,63": cell indices in play order, blanks allowed around each; the
// empty text is the empty board.
bool ParseMoveList(std::string_view text, std::vector<CellIndex>& moves, std::string& error);

// Plays `moves` from the empty board. Refuses a cell played twice, a move
// after the game was decided, and a position whose game is already decided.
bool BuildPosition(const std::vector<CellIndex>& moves, Board& board, std::string& error);

// The positions the options name: every line of --positions FILE, the game
// record FILE, or --moves LIST. On failure returns false with a one-line
// message in `error`.
bool CollectPositions(const ThinkOptions& options, std::vector<Board>& boards, std::string& error);

// The computer player the command runs: the game's own unless a comparison
// tool hands in another with the same interface.
struct ThinkEngine {
    Decision (*think)(const ThinkContext&, int) = Think;
};

// Runs Think on one position and returns what the command prints for it.
// The random generator is seeded with `seed` first.
std::string AnalysePosition(const Board& board, const ThinkOptions& options, std::uint64_t seed,
                            const ThinkEngine& engine = {});

// Whether `text` is a value --lang takes: "ja", "en" or "auto".
bool IsLanguageChoice(std::string_view text);

// The value of the last --lang among the arguments, read before anything
// else so that every message, even one about a bad option, is in that
// language; nullopt without --lang (or with --lang last and no value).
std::optional<std::string> LanguageChoice(const std::vector<std::string>& args);

std::string UsageText();
// "zandrik-think (Zandrik) 1.0": the name and version of the build.
std::string VersionText();

// The whole command: 0 when every position got its move, 2 on bad input (one
// line on `err`, nothing on `out`), 1 when `out` could not be written (one
// line on `err` with the reason; the command stops at the first failed write
// or flush), 3 when memory ran out (one line on `err`: what ran out and what
// to try).
int RunThinkCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                    const ThinkEngine& engine = {});

}  // namespace zandrik::tool
