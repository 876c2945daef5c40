#pragma once
// tessaline-cli: the subcommands, their parsing and their run.

#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "app/FileLocations.h"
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

// Where a run keeps its files: the settings file, the default configuration files,
// backups and the change journal, beside the program in a portable copy (as the window
// keeps them beside its own), in the user's folders in an installed one.
struct CliEnvironment {
    std::filesystem::path programFolder;
    app::InstallKind kind = app::InstallKind::Portable;
    // The operation logs when the settings name no folder; empty: the current folder.
    std::filesystem::path logFolder{};

    app::FileLocations files() const { return {kind, programFolder, logFolder}; }
    // The running tessaline-cli's.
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
