#include <unistd.h>

#include <csignal>
#include <iostream>
#include <ostream>
#include <string>
#include <vector>

#include "game/checked_output.h"
#include "tools/think_command.h"

int main(int argc, char** argv) {
    // A reader that went away is reported with the reason, as a full disk is,
    // instead of ending the program without a word.
    std::signal(SIGPIPE, SIG_IGN);
    zandrik::CheckedOutputBuffer buffer(STDOUT_FILENO);
    std::ostream out(&buffer);
    const std::vector<std::string> args(argv + 1, argv + argc);
    return zandrik::tool::RunThinkCommand(args, out, std::cerr);
}
