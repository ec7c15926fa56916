// zandrik-think --review: a game looked back on, one line per move with the
// solver's verdict before and after it and a mark where the move turned it
// against its player.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "engine/review.h"
#include "tools/think_command.h"

namespace zandrik::tool {

// The rules of --review's options, checked after the whole line was read:
// no other mode, the game from --moves or a record FILE.
bool CheckReviewOptions(const ThinkOptions& options, bool levelGiven, int sources,
                        std::string& error);

// Reads the game, reviews it and prints a line per move. Returns the exit
// status: 2 (one line on `err`, nothing on `out`) when the game cannot be read.
int RunReviewCommand(const ThinkOptions& options, std::ostream& out, std::ostream& err);

std::string ReviewUsageText();

}  // namespace zandrik::tool
