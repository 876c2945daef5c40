#pragma once
// tessaline-cli list-logs: the device's data-log lists, one line each: index, name and
// record count, separated by TABs.

#include "cli/CliCommand.h"
#include "cli/LinkOptions.h"

namespace tessaline::cli {

class ListLogsCommand : public CliCommand {
public:
    std::string name() const override { return "list-logs"; }
    std::string synopsis() const override;
    std::string usage() const override;
    void addOptions(CLI::App& command) override;
    std::optional<std::string> check(const CLI::App& command) override;
    int run(std::ostream& out, std::ostream& err) override;

private:
    LinkOptions link_;
};

}  // namespace tessaline::cli
