#pragma once
// One subcommand of tessaline-cli: its options on a CLI11 subcommand, the checks that the
// options cannot express one by one, and the run itself. Each subcommand lives in a file of
// its own and is listed once in CliRunner.cpp.

#include <optional>
#include <ostream>
#include <string>

namespace CLI {
class App;
}

namespace tessaline::cli {

class CliCommand {
public:
    virtual ~CliCommand() = default;

    virtual std::string name() const = 0;
    // The lines of the overall usage that show how the subcommand is called, each starting
    // "  tessaline-cli ".
    virtual std::string synopsis() const = 0;
    // What `tessaline-cli NAME --help` prints and what follows a usage error of NAME.
    virtual std::string usage() const = 0;
    // Binds the subcommand's options to fields of this object.
    virtual void addOptions(CLI::App& command) = 0;
    // After parsing: a usage error that no single option could tell, or nothing.
    virtual std::optional<std::string> check(const CLI::App& command) = 0;
    virtual int run(std::ostream& out, std::ostream& err) = 0;
};

}  // namespace tessaline::cli
