#pragma once
// tessaline-cli write-config: identifies the device and reads its configuration as the main
// window does with pop-ups off, loads a configuration file into the editor over it (a file
// for another model is refused), and writes the whole configuration to the device with the
// window's own "Write to device": backed up first, read back afterwards (unless
// --no-verify), every change journalled. --dry-run only prints what would change.

#include <filesystem>
#include <string>

#include "app/CommissioningReport.h"
#include "cli/ReportOutput.h"
#include "cli/SessionCommand.h"

namespace tessaline::cli {

// Exit statuses of write-config: everything written and the closing runtime read done (and
// verified); written, but some parameters failed or did not verify (they are in the write
// log); nothing written or the write ended early (no device, another device, a refused
// file, a failed backup, a failed closing read); the port could not be opened
// (kExitNoPort); usage error (kExitUsage).
constexpr int kExitConfigWritten = 0;
constexpr int kExitConfigPartlyWritten = 3;
constexpr int kExitConfigNotWritten = 2;

class WriteConfigCommand : public SessionCommand {
public:
    // The model's default configuration file is taken from, or made in, `programFolder`.
    explicit WriteConfigCommand(app::FileLocations files) : SessionCommand(std::move(files)) {}

    std::string name() const override { return "write-config"; }

protected:
    std::string ownSynopsis() const override {
        return "--in FILE [--verify | --no-verify] [--changed-only] [--dry-run] "
               "[--report FILE.pdf|FILE.html]";
    }
    std::string description() const override;
    std::string exitStatuses() const override;
    void addOwnOptions(CLI::App& command) override;
    std::optional<std::string> checkOwnOptions(const CLI::App& command) override;
    int noPortStatus() const override;
    std::optional<std::string> refusalBeforeConnecting() const override;
    int act(ConsoleSession& session, std::ostream& out) override;

private:
    void writeReportAfter(ConsoleSession& session, const app::ReportWrite& write,
                          std::ostream& out);

    std::string inFile_;
    bool verify_ = false;
    bool noVerify_ = false;
    bool dryRun_ = false;
    bool changedOnly_ = false;
    std::string reportFile_;
    ReportFieldOptions fields_;
};

}  // namespace tessaline::cli
