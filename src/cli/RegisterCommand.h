#pragma once
// tessaline-cli read and write: one register read or write over the link, for scripts and
// diagnosis.

#include <string>

#include "cli/CliCommand.h"
#include "cli/CliOptions.h"

namespace tessaline::cli {

class RegisterCommand : public CliCommand {
public:
    explicit RegisterCommand(bool write) { options_.write = write; }

    std::string name() const override { return options_.write ? "write" : "read"; }
    std::string synopsis() const override;
    std::string usage() const override;
    void addOptions(CLI::App& command) override;
    std::optional<std::string> check(const CLI::App& command) override;
    int run(std::ostream& out, std::ostream& err) override;

    const CliOptions& options() const { return options_; }

private:
    CliOptions options_;
    std::string valueText_;  // --value, taken once --bytes is known
};

}  // namespace tessaline::cli
