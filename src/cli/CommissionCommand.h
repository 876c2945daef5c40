#pragma once
// tessaline-cli commission: writes one configuration file to the devices at a list of
// slave addresses, one after another, each identified, read (and backed up), written,
// verified, journalled and reported; a summary table closes the run and is saved as CSV
// beside the reports. With one address it is the whole commissioning chain of one device.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "app/FileLocations.h"
#include "cli/CliCommand.h"
#include "cli/LinkOptions.h"

namespace tessaline::cli {

// Exit statuses of commission: every device commissioned; some failed or were skipped;
// nothing could be done (no file, no port, no device answered).
constexpr int kExitAllCommissioned = 0;
constexpr int kExitSomeNotCommissioned = 1;
constexpr int kExitNothingCommissioned = 2;

class CommissionCommand : public CliCommand {
public:
    // Settings, backups and the change journal lie in the folder of `files`, as for
    // write-config.
    explicit CommissionCommand(app::FileLocations files) : files_(std::move(files)) {}

    std::string name() const override { return "commission"; }
    std::string synopsis() const override;
    std::string usage() const override;
    void addOptions(CLI::App& command) override;
    std::optional<std::string> check(const CLI::App& command) override;
    int run(std::ostream& out, std::ostream& err) override;

private:
    app::FileLocations files_;
    LinkOptions link_;
    std::string file_;
    std::vector<std::uint8_t> addresses_;
    std::string reportFolder_;
    std::string planFile_;
    std::string logFolder_;
    bool dryRun_ = false;
    bool skipDone_ = false;
    bool applyLinkSettings_ = false;
    bool changedOnly_ = false;
    bool fullWrite_ = false;
};

}  // namespace tessaline::cli
