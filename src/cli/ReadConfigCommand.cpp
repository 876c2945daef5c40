/*
 * Saves the configuration that the session has read from the device as a file in one of three
 * formats. The options pick the file, the format and whether a partial result is acceptable. act()
 * works after the read: it weighs the inherited read report together with the form's map of unread
 * values, and either stops with a list of what is missing or writes the kept snapshot and then a
 * summary. The exit status tells a whole result from a partial one and from none.
 */
#include "cli/ReadConfigCommand.h"

#include <CLI/CLI.hpp>
#include <algorithm>

#include "cli/CliRunner.h"
#include "cli/ConsoleSession.h"
#include "cli/OptionParsers.h"
#include "files/ConfigurationSnapshot.h"
#include "files/ConfigurationWriter.h"
#include "ini/AtomicFile.h"
#include "model/Device.h"
#include "model/RegisterMap.h"

namespace tessaline::cli {
namespace {

const std::vector<std::string> kFormats{"cvc", "txt", "csv"};
// Runs parallel to kFormats, because format_ indexes both: "--format txt" stores 1 and so selects
// kTextSeparator here. A new format needs an entry at the same position in each table.
const std::string_view kSeparators[] = {files::kConfigurationSeparator, files::kTextSeparator,
                                        files::kCsvSeparator};

void printSummary(const device::ReadReport& report, const std::string& outFile, std::ostream& out) {
    out << "Configuration written to " << outFile << '\n'
        << "Parameters read: " << report.parametersRead << '\n'
        << "Parameters failed: " << report.parametersFailed << '\n';
    // Separate from the failed count: the report can lack success although no parameter failed.
    if (!report.succeeded) out << "Runtime values: not read\n";
    out << ConsoleSession::logFileLine(report.logFileName, report.parametersFailed) << '\n';
}

// The values that could not be read, each with why; `saved` says whether a file left
// them out.
void reportUnreadValues(const forms::TDorvelForm& form, bool saved, std::ostream& err) {
    std::vector<std::string> labels;
    for (const model::Parameter& p : model::parameterTable()) {
        // Unread values are keyed by control, while the user is shown labels. Walking the
        // parameter table gives the lines in table order, whatever the order of the map.
        const auto unread = form.session().UnreadValues.find(p.control);
        if (unread == form.session().UnreadValues.end()) continue;
        // Several parameters may carry one label. Only the first unread one is printed, with its
        // own reason; the later ones are skipped.
        if (std::find(labels.begin(), labels.end(), p.label) != labels.end()) continue;
        labels.push_back(p.label);
        err << "tessaline-cli: not read" << (saved ? ", left out of the file: " : ": ") << p.label
            << " (" << unread->second.reason << ")\n";
    }
}

// The configuration as the read kept it: the same file that a backup and a report's
// attachment hold for this device.
bool writeReadConfiguration(const forms::TDorvelForm& form, const std::string& file,
                            std::string_view separator, std::string& error) {
    // Empty when no read has left a snapshot; that is reported as an error text and the target
    // file is not touched.
    const auto& snapshot = form.session().LastReadConfiguration;
    if (!snapshot) {
        error = "no configuration was read";
        return false;
    }
    return ini::replaceFile(file, files::snapshotText(*snapshot, separator), &error);
}

}  // namespace

std::string ReadConfigCommand::description() const {
    return "Identifies the device, reads its whole configuration and writes it to FILE: a\n"
           "configuration file (cvc, the default), or a text (TAB) or CSV (;) export.\n"
           "Parameters that cannot be read are logged to ReadLog<date>-<time>.txt in the\n"
           "current directory and the read goes on; they are listed on standard error.\n"
           "After such failures FILE is not written, unless --partial is given: then it\n"
           "leaves the unread parameters out and names them in a header line.\n"
           "The model's pages that the device does not show are filled from its default\n"
           "configuration file beside tessaline-cli, made from the factory values when\n"
           "missing, as the window does.\n";
}

std::string ReadConfigCommand::exitStatuses() const {
    return "Exit status: 0 everything read, 3 some values not read (the file written only\n"
           "with --partial), 2 no file (no port, no device identified, read or file failed),\n"
           "64 usage error.\n";
}

void ReadConfigCommand::addOwnOptions(CLI::App& command) {
    addText(command, "--out", outFile_)->required();
    addChoice(command, "--format", format_, kFormats);
    addSwitch(command, "--partial", partial_);
}

int ReadConfigCommand::act(ConsoleSession& session, std::ostream& out) {
    // Held to the end of the function, since the summary and the error lines may go to the same
    // stream. The helpers called below write to the streams directly and rely on this lock.
    std::lock_guard lock(session.errMutex());
    std::ostream& err = session.err();
    out << session.identityLine() << '\n';
    // Both sources must agree: a count of 0 is not enough while the form still lists an unread
    // value.
    const bool complete =
        read_.parametersFailed == 0 && session.form().session().UnreadValues.empty();
    // A configuration with holes must not pass for a whole one: it is saved only on request.
    if (!complete && !partial_) {
        reportUnreadValues(session.form(), false, err);
        err << "tessaline-cli: " << outFile_
            << " not written: the read was incomplete (--partial saves what was read)\n";
        return kExitConfigIncomplete;
    }
    std::string error;
    if (!writeReadConfiguration(session.form(), outFile_,
                                kSeparators[static_cast<std::size_t>(format_)], error)) {
        err << "tessaline-cli: cannot write " << outFile_ << ": " << error << '\n';
        return kExitConfigNotRead;
    }
    printSummary(read_, outFile_, out);
    reportUnreadValues(session.form(), true, err);
    // Reached only once the file is written, so 3 here means a file with gaps saved by --partial,
    // or one whose parameters all arrived while the report still lacks success.
    return complete && read_.succeeded ? kExitConfigRead : kExitConfigIncomplete;
}

}  // namespace tessaline::cli
