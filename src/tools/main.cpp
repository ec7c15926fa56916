#include <iostream>
#include <string>
#include <vector>

#include "tools/think_command.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    return zandrik::tool::RunThinkCommand(args, std::cout, std::cerr);
}
