#pragma once
// tessaline-cli read-log: reads one data-log list as the log window does and writes the
// readout's lines to a file, as the window saves them.

#include "cli/CliCommand.h"
#include "cli/LinkOptions.h"
#include "cli/LogSession.h"

namespace tessaline::cli {

class ReadLogCommand : public CliCommand {
public:
    std::string name() const override { return "read-log"; }
    std::string synopsis() const override;
    std::string usage() const override;
    void addOptions(CLI::App& command) override;
    std::optional<std::string> check(const CLI::App& command) override;
    int run(std::ostream& out, std::ostream& err) override;

    // Progress on the error stream: set when it is a terminal.
    bool showProgress = false;

private:
    // Writes the readout's file and says how it went; the exit status.
    int saveReadout(LogSession& session, int index, std::ostream& out);

    LinkOptions link_;
    std::string list_;
    int index_ = -1;
    std::string outFile_;
};

}  // namespace tessaline::cli
