#pragma once
// What the report command and write-config --report share: the technician's fields (given
// on the command line, else as the settings file remembers them), the link the device was
// reached on, and writing the report file (PDF where the build has Qt, else HTML only).

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

#include "app/CommissioningReport.h"
#include "app/ReportFile.h"
#include "cli/ConsoleSession.h"
#include "cli/LinkOptions.h"

namespace CLI {
class App;
}

namespace tessaline::cli {

// --technician, --site (each left out takes the settings file's value), --tag (left out:
// the device's tag number) and --include-password.
class ReportFieldOptions {
public:
    void add(CLI::App& command);
    // Once the command line is parsed: which of them were given.
    void noteGiven(const CLI::App& command);
    app::ReportFields resolve(const std::filesystem::path& programFolder) const;

private:
    app::ReportFields given_;
    bool technicianGiven_ = false;
    bool siteGiven_ = false;
    bool tagGiven_ = false;
};

// "--device /dev/ttyUSB0, 9600,N,8,1 RTU, slave 1"
std::string reportLinkText(const LinkOptions& options, ConsoleSession& session);

// Makes PDF reports where this build has Qt; empty where it writes HTML only.
app::PdfReportWriter pdfReportWriter();

// Writes the report; on failure says why on `err` and returns false. On success prints
// "Report written to FILE".
bool writeReport(const app::CommissioningReport& report, const std::string& file, std::ostream& out,
                 std::ostream& err);

// Said in the usage of the commands that write reports.
std::string reportFileUsage();

}  // namespace tessaline::cli
