#pragma once
// tessaline-cli diff: the parameters that differ between the device and a configuration
// file, or between two configuration files of one model (no device needed), one line each
// with both values as the window shows them.

#include <filesystem>
#include <string>
#include <vector>

#include "cli/SessionCommand.h"

namespace tessaline::cli {

// Exit statuses of diff: the same configuration; differences; trouble (no port, no device,
// a file that cannot be read or is for another model); usage error (kExitUsage).
constexpr int kExitSame = 0;
constexpr int kExitDifferent = 1;
constexpr int kExitDiffTrouble = 2;

class DiffCommand : public SessionCommand {
public:
    explicit DiffCommand(app::FileLocations files) : SessionCommand(std::move(files)) {}

    std::string name() const override { return "diff"; }
    std::string synopsis() const override;
    std::optional<std::string> check(const CLI::App& command) override;
    int run(std::ostream& out, std::ostream& err) override;

protected:
    std::string ownSynopsis() const override { return "FILE"; }
    std::string description() const override;
    std::string exitStatuses() const override;
    void addOwnOptions(CLI::App& command) override;
    int noPortStatus() const override { return kExitDiffTrouble; }
    int act(ConsoleSession& session, std::ostream& out) override;

private:
    int compareFiles(std::ostream& out, std::ostream& err);

    std::vector<std::string> files_;
};

}  // namespace tessaline::cli
