/*
 * Loads a configuration file over the values read from the device, then writes it or, for a dry
 * run, lists what a write would change. checkOwnOptions() and refusalBeforeConnecting() can end
 * the command before the port is opened; act() runs with the device identified and read. The one
 * WriteReport returned by the write feeds the journal entries, the summary, the optional report
 * file and the exit status. Output made once the session exists is printed under the session's
 * errMutex.
 */
#include "cli/WriteConfigCommand.h"

#include <CLI/CLI.hpp>
#include <fstream>

#include "app/CommissioningReport.h"
#include "app/ConfigurationCompare.h"
#include "app/ReportFile.h"
#include "app/SafeWriting.h"
#include "app/WriteJournal.h"
#include "app/WritePreview.h"
#include "cli/CliRunner.h"
#include "cli/ConsoleSession.h"
#include "cli/OptionParsers.h"
#include "device/WriteDevice.h"
#include "editor/ConfigurationCollect.h"
#include "editor/ConfigurationLoad.h"
#include "editor/Presentation.h"
#include "files/ConfigurationWriter.h"
#include "files/WholeFile.h"
#include "model/Device.h"

namespace tessaline::cli {
namespace {

// The file into the editor, as "Load Config." puts it there; why not, or nothing.
std::optional<std::string> loadFile(forms::TDorvelForm& form, const std::string& file) {
    // The file is opened once just to give an unreadable one its own message. The model comes from
    // the identified device, not from the file, so a file for another model ends as NotForModel.
    if (!std::ifstream(file)) return "cannot read " + file;
    const std::string model = form.session().CurrentDevice.model();
    const editor::LoadOutcome outcome = editor::LoadConfigurationFile(form, file, model, false);
    switch (outcome.result) {
        case editor::LoadResult::Loaded:
            editor::UpdateValues(form);
            // Kept values are only a warning: the file still counts as loaded and the write goes
            // on.
            if (const auto kept = editor::keptValuesText(outcome))
                form.ui().messageBox(file + ": " + *kept, "Load configuration", MsgIcon::Warning,
                                     MsgButtons::Ok);
            return std::nullopt;
        case editor::LoadResult::NotForModel:
            return file + " is not valid for this model (" + model + ")";
        case editor::LoadResult::InvalidTime:
            return file + ": " + outcome.message;
    }
    return std::nullopt;
}

void printSummary(const device::WriteReport& report, std::ostream& out) {
    // The written and failed counts are printed even when 0. The not sent count appears only above
    // 0, and the not verified count whenever verification ran, also at 0, so its absence means
    // that nothing was checked.
    const device::WriteCounts counts = report.counts();
    out << "Parameters written: " << counts.written << '\n'
        << "Parameters failed: " << counts.failed << '\n';
    if (counts.notSent > 0) out << "Parameters not sent: " << counts.notSent << '\n';
    if (report.verified) out << "Parameters not verified: " << counts.notVerified << '\n';
    for (const std::string& label : report.notSentLabels()) out << "Not sent: " << label << '\n';
    for (const std::string& line : app::unverifiedLines(report))
        out << "Not verified: " << line << '\n';
    // A write that took the device off the link explains the missing runtime values by itself, so
    // that reason goes before the general one. After a success on the same link neither line is
    // printed.
    if (!report.leftLink.empty()) {
        out << "Runtime values: not read, the device no longer answers on this link ("
            << report.leftLink << ")\n";
    } else if (!report.succeeded) {
        out << "Runtime values: not read\n";
    }
    if (!report.backupFile.empty()) out << "Backup: " << report.backupFile << '\n';
    // Both kinds of trouble count towards the log line: 2 failed and 1 not verified give 3.
    out << ConsoleSession::logFileLine(report.logFileName,
                                       report.parametersFailed + report.parametersNotVerified)
        << '\n';
}

// The write's own plan for the loaded file, without writing: refused as the write would
// refuse it, else one line per parameter it would change in the device (as read), and
// the differences it leaves alone with the reason.
int printPlan(ConsoleSession& session, const device::WriteOptions& options, std::ostream& out) {
    forms::TDorvelForm& form = session.form();
    const std::optional<device::WritePlan> plan = device::prepareWrite(form, options);
    // No plan means that the write itself would be refused, so the dry run ends with the same
    // status, 2.
    if (!plan) return kExitConfigNotWritten;
    const std::vector<app::ChangedParameter> changes = app::writePreview(form, *plan);
    std::lock_guard lock(session.errMutex());
    for (const app::ChangedParameter& change : changes) out << app::changeLine(change) << '\n';
    // The status says that the write would start, not that it would change something: with no
    // differences nothing is printed and it is still 0.
    return kExitConfigWritten;
}

}  // namespace

std::string WriteConfigCommand::description() const {
    return "Identifies the device, reads its configuration, loads the configuration file FILE\n"
           "(it must be for the device's model) and writes the whole configuration to the\n"
           "device, then reads its runtime values. Before the first write the configuration\n"
           "read is saved in backups/ beside tessaline-cli; the write does not start when it\n"
           "cannot be. Every parameter written is then read back and compared (--verify; the\n"
           "default is the setting Verify in the section Write of tessaline-cli.ini, on\n"
           "unless 0); --no-verify skips it. Each changed parameter is added to changes.csv\n"
           "beside tessaline-cli. Parameters that cannot be written or do not verify are\n"
           "logged to WriteLog<date>-<time>.txt in the current directory and the write goes\n"
           "on. When the file changes the device's Modbus settings, the link follows them and\n"
           "the new link settings are printed. When the file switches Modbus off (or sets what\n"
           "the link cannot follow), nothing is read after that write and the message says how\n"
           "to reach the device again.\n"
           "--changed-only (or the setting ChangedOnly=1 in the section Write) sends only the\n"
           "parameters whose values differ from what the read found in the device.\n"
           "--dry-run prints the parameters the write would change (\"label: device -> file\")\n"
           "and writes nothing; a difference the write leaves alone ends with \"(not written:\n"
           "<reason>)\", a value that was not read shows as \"label: not read, not written\".\n"
           "--report FILE writes the commissioning report after the write: the device's\n"
           "configuration and the changes of the write with how the device confirmed them.\n" +
           reportFileUsage() +
           "A report that cannot be written is said on standard error; the exit status stays\n"
           "the write's.\n";
}

std::string WriteConfigCommand::exitStatuses() const {
    return "Exit status: 0 everything written (and verified), 3 written but some values failed,\n"
           "were not sent or did not verify (a write that took the device off the link is not\n"
           "verified), 2 nothing written or the write ended early (no device\n"
           "identified, another device, file refused, no backup, closing read failed), 1 port\n"
           "not opened, 64 usage error. --dry-run: 0 when the write would start, 2 when it would "
           "be\n"
           "refused, with the same message.\n";
}

void WriteConfigCommand::addOwnOptions(CLI::App& command) {
    // The parser insists on --in, so the later steps need not deal with a missing option.
    addText(command, "--in", inFile_)->required();
    addSwitch(command, "--verify", verify_);
    addSwitch(command, "--no-verify", noVerify_);
    addSwitch(command, "--dry-run", dryRun_);
    addSwitch(command, "--changed-only", changedOnly_);
    addText(command, "--report", reportFile_);
    fields_.add(command);
}

std::optional<std::string> WriteConfigCommand::checkOwnOptions(const CLI::App& command) {
    fields_.noteGiven(command);
    // Both flags start as false, and with neither given the session's setting decides. Only the
    // pair is a contradiction.
    if (verify_ && noVerify_) return "give --verify or --no-verify, not both";
    // The ending is checked here because the report is made after the write: a name of the wrong
    // kind would otherwise come to light only when the device had already been changed.
    if (!reportFile_.empty() && !app::reportFormatOf(reportFile_))
        return "--report names a .pdf or .html file";
    // act() returns from a dry run before it reaches the report, so the option would be dropped
    // without a word.
    if (!reportFile_.empty() && dryRun_) return "--dry-run writes no report";
    return std::nullopt;
}

void WriteConfigCommand::writeReportAfter(ConsoleSession& session, const app::ReportWrite& write,
                                          std::ostream& out) {
    // act() calls this with errMutex held, so it is not taken here. When no report comes back
    // nothing is written, and the exit status stays that of the write either way.
    const auto report = app::deviceReport(session.form(), reportLinkText(link_, session), write,
                                          fields_.resolve(programFolder()));
    if (report) writeReport(*report, reportFile_, out, session.err());
}

// Replaces the base class's 2, so that a script can tell a port that did not open from a
// configuration that was not written.
int WriteConfigCommand::noPortStatus() const { return kExitNoPort; }

// A file cut short or short of values is refused before the device is reached, also for a
// dry run: what it would write is not what its author saved.
std::optional<std::string> WriteConfigCommand::refusalBeforeConnecting() const {
    // A refusal ends in SessionCommand::run() with kExitNotDone, which has the same value, 2, as
    // kExitConfigNotWritten.
    return files::refusalToWrite(inFile_);
}

int WriteConfigCommand::act(ConsoleSession& session, std::ostream& out) {
    forms::TDorvelForm& form = session.form();
    {
        // Held for this line only: loadFile() may put up a message, and the branches below lock
        // the same mutex themselves.
        std::lock_guard lock(session.errMutex());
        out << session.identityLine() << '\n';
    }
    if (const auto refusal = loadFile(form, inFile_)) {
        std::lock_guard lock(session.errMutex());
        session.err() << "tessaline-cli: " << *refusal << '\n';
        return kExitConfigNotWritten;
    }
    // The session's settings are the start and the options change them. --changed-only can only
    // switch its setting on, and does so before the dry run, so that the plan printed follows it
    // too.
    device::WriteOptions options = session.writeOptions();
    if (changedOnly_) options.changedOnly = true;
    if (dryRun_) return printPlan(session, options, out);
    // verify_ alone is enough for both flags: --verify makes it true, and --no-verify leaves it
    // false, which switches verification off. With neither, the setting from the session stands.
    if (verify_ || noVerify_) options.verify = verify_;
    // Taken before the write, because the link follows Modbus settings that the file changes; the
    // comparison below needs the old text.
    const std::string linkBefore = session.linkSettingsText();
    const device::WriteReport report = device::writeConfiguration(form, session.link(), options);
    // Counted against the read before AfterWrite takes the written values as the last read.
    const app::ReportWrite write{form.ui().now(), app::journalEntries(form, report), report,
                                 editor::configurationValues(form)};
    // Runs before the test of report.started, so it is also given the report of a write that did
    // not start.
    app::AfterWrite(form, report, false);
    std::lock_guard lock(session.errMutex());
    // A write that never started has no counts to show, so it ends without a summary.
    if (!report.started) return kExitConfigNotWritten;
    printSummary(report, out);
    if (session.linkSettingsText() != linkBefore)
        out << "Link settings now: " << session.linkSettingsText() << '\n';
    if (!reportFile_.empty()) writeReportAfter(session, write, out);
    // A write that ended early returns 2 only here, after its summary and report file, since some
    // parameters may already be in the device. One that reached its end gives 0 when complete, or
    // 3 when, say, one parameter failed.
    if (!report.succeeded) return kExitConfigNotWritten;
    return report.complete(options.verify) ? kExitConfigWritten : kExitConfigPartlyWritten;
}

}  // namespace tessaline::cli
