#pragma once
// tessaline-cli report: the commissioning report of the device (identified and read first),
// or of a configuration file without a device (--file), as a PDF or HTML file.

#include <filesystem>
#include <string>

#include "cli/ReportOutput.h"
#include "cli/SessionCommand.h"

namespace tessaline::cli {

// Exit statuses of report beside kExitUsage: written; not written (no port, no device
// identified, a file that cannot be read, a report that cannot be written).
constexpr int kExitReportWritten = 0;
constexpr int kExitReportNotWritten = 2;

class ReportCommand : public SessionCommand {
public:
    explicit ReportCommand(app::FileLocations files) : SessionCommand(std::move(files)) {}

    std::string name() const override { return "report"; }
    std::string synopsis() const override;
    std::optional<std::string> check(const CLI::App& command) override;
    int run(std::ostream& out, std::ostream& err) override;

protected:
    std::string ownSynopsis() const override {
        return "--out FILE.pdf|FILE.html [--technician T] [--site S] [--tag G] "
               "[--include-password]";
    }
    std::string description() const override;
    std::string exitStatuses() const override;
    void addOwnOptions(CLI::App& command) override;
    int act(ConsoleSession& session, std::ostream& out) override;

private:
    int reportOfFile(std::ostream& out, std::ostream& err);

    std::string outFile_;
    std::string inFile_;
    ReportFieldOptions fields_;
};

}  // namespace tessaline::cli
