/*
 * Passes the arguments after the program name to runCli, whose result becomes the exit status.
 */
#include <iostream>
#include <string>
#include <vector>

#include "cli/CliRunner.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    return tessaline::cli::runCli(args, std::cout, std::cerr);
}
