/*
 * Gathers what a report needs beyond the device's data and writes it to disk. The field options
 * are used in a fixed order: add() before parsing, noteGiven() after it, then resolve(), which
 * lays the given values over those of the settings file. PDF support is settled at build time, and
 * both the writer and the usage text follow the same switch.
 */
#include "cli/ReportOutput.h"

#include <CLI/CLI.hpp>

#include "app/ReportFile.h"
#include "app/SettingsFile.h"
#ifdef TESSALINE_PDF_REPORTS
#include "pdf/ReportPdf.h"
#endif

namespace tessaline::cli {

void ReportFieldOptions::add(CLI::App& command) {
    command.add_option("--technician", given_.technician);
    command.add_option("--site", given_.site);
    command.add_option("--tag", given_.tag);
    command.add_flag("--include-password", given_.includePassword);
}

void ReportFieldOptions::noteGiven(const CLI::App& command) {
    // The count tells an option that was given from one left out, which the stored text alone
    // cannot show when it is empty.
    technicianGiven_ = command.count("--technician") > 0;
    siteGiven_ = command.count("--site") > 0;
    tagGiven_ = command.count("--tag") > 0;
}

app::ReportFields ReportFieldOptions::resolve(const std::filesystem::path& programFolder) const {
    app::ReportFields fields =
        app::ReadReportFields(app::SettingsFileFor(programFolder / "tessaline-cli"));
    if (technicianGiven_) fields.technician = given_.technician;
    if (siteGiven_) fields.site = given_.site;
    if (tagGiven_) fields.tag = given_.tag;
    // Taken from the command line without a test, so a settings file can never switch the password
    // on.
    fields.includePassword = given_.includePassword;
    return fields;
}

std::string reportLinkText(const LinkOptions& options, ConsoleSession& session) {
    // Through a gateway the settings text names the gateway's host and port already.
    if (options.network) return session.linkSettingsText();
    // A device path wins over a port number; with no path and port 3 the text starts with "COM3,
    // ".
    const std::string port =
        options.device.empty() ? "COM" + std::to_string(options.port) : options.device;
    return port + ", " + session.linkSettingsText();
}

app::PdfReportWriter pdfReportWriter() {
#ifdef TESSALINE_PDF_REPORTS
    return pdf::writeReportPdf;
#else
    return {};
#endif
}

bool writeReport(const app::CommissioningReport& report, const std::string& file, std::ostream& out,
                 std::ostream& err) {
    // The optional carries the error text, so a value here means failure.
    if (const auto error = app::writeReportFile(report, file, pdfReportWriter())) {
        err << "tessaline-cli: report not written: " << *error << '\n';
        return false;
    }
    out << "Report written to " << file << '\n';
    return true;
}

std::string reportFileUsage() {
#ifdef TESSALINE_PDF_REPORTS
    const char* formats =
        "The report is written as a PDF (.pdf; the configuration file and the write's\n"
        "changes are attached to it) or as an HTML file (.html), by the extension.\n";
#else
    const char* formats =
        "The report is written as an HTML file (.html); this build of tessaline-cli cannot\n"
        "make PDF reports.\n";
#endif
    return std::string(formats) +
           "--technician and --site fill its free fields; each left out is taken from the\n"
           "section Report of tessaline-cli.ini. --tag names the device (its tag number when\n"
           "left out). The report says only whether the device has a password; the attached\n"
           "configuration file carries it with --include-password.\n";
}

}  // namespace tessaline::cli
