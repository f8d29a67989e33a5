// Asks the game's dictionary and word search from the command line; see --help.
#include <iostream>
#include <string>
#include <vector>

#include "words/WordsTool.h"

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    const std::vector<std::string> args(argv + 1, argv + argc);
    return tuvelo::RunWordsTool(args, std::cout, std::cerr);
}
