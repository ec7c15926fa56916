// zandrik-think's solver modes: --solve on given positions, --prove from the
// empty board (with --write-book), and --verify-book.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "tools/think_command.h"

namespace zandrik::tool {

// The node budget of --solve when --budget is not given: about a second.
inline constexpr std::uint64_t kDefaultSolveBudget = 400000;

bool ParseBudget(const std::string& text, std::uint64_t& budget, std::string& error);

// The solver options' own rules, checked after the whole line was read.
bool CheckSolveOptions(const ThinkOptions& options, bool levelGiven, int sources,
                       std::string& error);

// One "SOLVE <verdict> <move> <plies> <nodes> <exact|bound|->" line per position (and its
// TIME_US line with --times). Returns the exit status.
int RunSolveCommand(const ThinkOptions& options, const std::vector<Board>& boards,
                    std::ostream& out);

// --prove and --verify-book: 0 on success, 1 when the proof or a line of the
// book fails, 2 when a file cannot be read or written (one line on `err`;
// --write-book's name is checked before the proof starts).
int RunProofCommand(const ThinkOptions& options, std::ostream& out, std::ostream& err);

std::string SolveUsageText();

}  // namespace zandrik::tool
