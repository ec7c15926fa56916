/*
 * Runs the whole command with the oracle's Think as engine, though PerfectLevel still goes to
 * ThinkPerfect.
 */
#include <iostream>
#include <string>
#include <vector>

#include "oracle/oracle_player.h"
#include "tools/think_command.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const zandrik::tool::ThinkEngine oracle{zandrik::oracle::Think};
    return zandrik::tool::RunThinkCommand(args, std::cout, std::cerr, oracle);
}
