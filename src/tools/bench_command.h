// zandrik-think --bench: the computer player's regression signature.
#pragma once

#include <ostream>

namespace zandrik::tool {

// Decides a fixed set of self-play positions at every level with fixed seeds
// and prints one number that folds in every decision, tie list, report and
// chase count, followed by the time taken. The same program gives the same
// number on any machine; a change of behaviour changes it. Returns 0.
int RunBenchCommand(std::ostream& out);

}  // namespace zandrik::tool
