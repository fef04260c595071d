#include <clocale>
#include <iostream>
#include <string>
#include <vector>

#include "commands.h"

int main(int argc, char** argv) {
    // Numbers follow the user's numeric locale, as in the window.
    std::setlocale(LC_NUMERIC, "");
    std::vector<std::string> args(argv + 1, argv + argc);
    return kd::cli::RunCommandLine(args, {std::cin, std::cout, std::cerr});
}
