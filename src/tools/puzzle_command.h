// zandrik-think --check-puzzles: every puzzle of a set proved as it stands,
// the built-in set or a file's.
#pragma once

#include <ostream>
#include <string>

#include "tools/think_command.h"

namespace zandrik::tool {

// The rules of --check-puzzles' options: no other mode, at most a FILE.
bool CheckPuzzleOptions(const ThinkOptions& options, bool levelGiven, int sources,
                        std::string& error);

// One line per unsound puzzle and a summary line. Returns the exit status: 0
// when every puzzle is sound, 1 when one is not, 2 (one line on `err`,
// nothing on `out`) when the file cannot be read or is not a puzzle set.
int RunPuzzleCommand(const ThinkOptions& options, std::ostream& out, std::ostream& err);

std::string PuzzleUsageText();

}  // namespace zandrik::tool
