/*
 * Makes a report by one of two routes. Without --file, SessionCommand's run leads to act, which
 * reports on the device; with it, reportOfFile reads a configuration file and opens no link. An
 * empty inFile_ is what selects the device route, in check and in run alike. Both routes end in
 * writeReport. check must come before run, since it notes which report fields were given and
 * resolve depends on that.
 */
#include "cli/ReportCommand.h"

#include <CLI/CLI.hpp>
#include <mutex>

#include "app/CommissioningReport.h"
#include "app/ReportFile.h"
#include "app/VersionText.h"
#include "cli/CliRunner.h"
#include "cli/ConsoleUi.h"
#include "cli/OptionParsers.h"

namespace tessaline::cli {

std::string ReportCommand::synopsis() const {
    // The command has two forms, so a line for --file follows the device form from the base class.
    return SessionCommand::synopsis() + "  tessaline-cli report --file FILE.cvc " + ownSynopsis() +
           "\n";
}

std::string ReportCommand::description() const {
    return "Writes the commissioning report of the device: its identity, the link, every\n"
           "parameter as the window shows it (those that could not be read are marked \"not\n"
           "read\"), with signature lines. With --file, the report of the configuration file\n"
           "FILE.cvc, without a device.\n" +
           reportFileUsage();
}

std::string ReportCommand::exitStatuses() const {
    return "Exit status: 0 report written, 2 not written (no port, no device identified, a\n"
           "file that cannot be read, the report file cannot be written), 64 usage error.\n";
}

void ReportCommand::addOwnOptions(CLI::App& command) {
    addText(command, "--out", outFile_)->required();
    addText(command, "--file", inFile_);
    fields_.add(command);
}

std::optional<std::string> ReportCommand::check(const CLI::App& command) {
    fields_.noteGiven(command);
    // Testing the extension here makes a wrong file name fail at once, not after a whole device
    // has been read.
    if (!app::reportFormatOf(outFile_)) return "--out names a .pdf or .html file";
    // The base class's check applies only to the device route.
    if (inFile_.empty()) return SessionCommand::check(command);
    if (command.count("--port") + command.count("--device") > 0)
        return "the report of a file (--file) is made without a device";
    return std::nullopt;
}

int ReportCommand::run(std::ostream& out, std::ostream& err) {
    if (!inFile_.empty()) return reportOfFile(out, err);
    return SessionCommand::run(out, err);
}

int ReportCommand::act(ConsoleSession& session, std::ostream& out) {
    // Built before the lock is taken, which then covers only the printing and the writing of the
    // file.
    const auto report = app::deviceReport(session.form(), reportLinkText(link_, session),
                                          std::nullopt, fields_.resolve(programFolder()));
    std::lock_guard lock(session.errMutex());
    out << session.identityLine() << '\n';
    // The identity line is already out by now, so the user sees which device gave no
    // configuration.
    if (!report) {
        session.err() << "tessaline-cli: no configuration was read\n";
        return kExitReportNotWritten;
    }
    return writeReport(*report, outFile_, out, session.err()) ? kExitReportWritten
                                                              : kExitReportNotWritten;
}

int ReportCommand::reportOfFile(std::ostream& out, std::ostream& err) {
    // ConsoleUi needs a mutex for the error stream, and this route has no session to supply one.
    // It is declared before ui so that it outlives it.
    std::mutex errMutex;
    ConsoleUi ui(err, errMutex);
    std::string error;
    const auto report =
        app::fileReport(ui, inFile_, app::MakeVersionText(app::ReadVersionNumbers()),
                        fields_.resolve(programFolder()), error);
    // fileReport gives its reason through error, the text printed here.
    if (!report) {
        err << "tessaline-cli: " << error << '\n';
        return kExitReportNotWritten;
    }
    return writeReport(*report, outFile_, out, err) ? kExitReportWritten : kExitReportNotWritten;
}

}  // namespace tessaline::cli
