#pragma once
// tessaline-cli: the subcommands, their parsing and their run.

#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "cli/CliCommand.h"

namespace tessaline::cli {

// Exit statuses of read and write. Other subcommands tell their own beside kExitUsage.
constexpr int kExitSuccess = 0;
constexpr int kExitNoPort = 1;  // the port could not be opened, or the call was refused
constexpr int kExitFailed = 2;  // the transaction failed
constexpr int kExitUsage = 64;

struct ParsedCommandLine {
    CliCommand* command = nullptr;  // the subcommand named, when there is one
    bool help = false;
    std::string error;  // a usage error
};

// Parses `args` (without the program name: the subcommand first) against `commands`.
ParsedCommandLine parseCommandLine(const std::vector<CliCommand*>& commands,
                                   const std::vector<std::string>& args);

// What a run finds beside the program: the default configuration files, which the
// window keeps beside its program too.
struct CliEnvironment {
    std::filesystem::path programFolder;
    // The folder of the running tessaline-cli.
    static CliEnvironment ofThisProgram();
};

// `args` without the program name: the subcommand first, then its options.
int runCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int runCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
           const CliEnvironment& environment);

// The overall usage: every subcommand and the link options.
std::string cliUsage();

// The value of a read as printed: decimal up to 8 bytes, else hex bytes, most
// significant first. `value` is least significant first.
std::string formatReadValue(const std::vector<std::uint8_t>& value);

}  // namespace tessaline::cli
