/*
 * Implements the commission subcommand: it declares the options, then drives an app::Commissioning
 * batch over the address list. run() opens the link, builds a session on it, lets command-line
 * choices override the session's settings and prints each device's outcome as soon as it is known.
 * The batch does the work on the devices; this code turns its outcomes into lines, a summary and
 * an exit status. A dry run takes the same path but is judged by a different result.
 */
#include "cli/CommissionCommand.h"

#include <CLI/CLI.hpp>
#include <cstdio>

#include "app/Commissioning.h"
#include "cli/ConsoleLink.h"
#include "cli/ConsoleSession.h"
#include "cli/LinkOptions.h"
#include "cli/OptionParsers.h"
#include "cli/ReportOutput.h"
#include "link/AddressList.h"
#include "model/RegisterEncoding.h"

namespace tessaline::cli {

namespace {

// "Address 3: commissioned, serial number 0012345, T054-P-QD, 12 changed, 4.2 s"
std::string deviceLine(const app::DeviceOutcome& o) {
    std::string line = "Address " + std::to_string(o.address) + ": " + app::resultText(o.result);
    // A negative serial number means that none is known; the model is then left out too.
    if (o.serialNumber >= 0) {
        line += ", serial number " +
                model::sevenDigitText(static_cast<std::uint64_t>(o.serialNumber)) + ", " + o.model;
    }
    if (!o.reason.empty()) line += ", " + o.reason;
    char seconds[32];
    // The time is counted in milliseconds: 4200 prints as ", 4.2 s".
    std::snprintf(seconds, sizeof seconds, ", %.1f s",
                  static_cast<double>(o.time.count()) / 1000.0);
    return line + seconds;
}

// One commissioned device and one absent give 1, because all fails but any holds; only absent
// devices give 2. An empty list would count as full success, but the --addresses callback refuses
// a list without addresses.
int exitStatus(const std::vector<app::DeviceOutcome>& outcomes, bool dryRun) {
    bool all = true;
    bool any = false;
    for (const app::DeviceOutcome& o : outcomes) {
        // In a dry run only the DryRun result counts as done, so a device that was skipped or
        // failed still makes the status nonzero.
        const bool done =
            dryRun ? o.result == app::CommissionResult::DryRun : app::commissioned(o.result);
        all = all && done;
        any = any || o.result != app::CommissionResult::Absent;
    }
    if (all) return kExitAllCommissioned;
    return any ? kExitSomeNotCommissioned : kExitNothingCommissioned;
}

}  // namespace

std::string CommissionCommand::synopsis() const {
    return std::string(
               "  tessaline-cli commission FILE.cvc --addresses LIST\n"
               "               ") +
           kLinkTargetSynopsis +
           " [link options]\n"
           "               [--report-dir DIR] [--dry-run] [--skip-done] [--apply-link-settings]\n"
           "               [--changed-only] [--log-folder DIR]\n";
}

// The exit statuses at the end of this text repeat the kExit constants in the header and must be
// changed together with them.
std::string CommissionCommand::usage() const {
    return "usage:\n" + synopsis() + linkOptionsUsage() +
           "Writes the configuration file FILE to the device at each slave address of LIST\n"
           "(such as 1-32,40), one after another. Each device is identified (one of another\n"
           "model is skipped, no answer is absent), its configuration read and saved in\n"
           "backups/ beside tessaline-cli, the file written over it and every parameter\n"
           "written read back; each change goes to changes.csv and each device gets its\n"
           "report (an HTML file in --report-dir, default the current folder). Each device\n"
           "keeps its own Modbus page (slave address, speed, parity, data bits, mode and\n"
           "delay), its clock, and its password unless the file sets one;\n"
           "--apply-link-settings writes the file's Modbus page too, but never its slave\n"
           "address. A device that fails is recorded with the reason and the run goes on.\n"
           "The summary table (partly written devices first) is printed and saved as\n"
           "commission_<date>-<time>.csv beside the reports.\n"
           "--dry-run identifies and reads every device and prints what would change; it\n"
           "writes nothing. --skip-done skips the devices that changes.csv shows written\n"
           "and verified with this same file (by its content) before.\n"
           "--changed-only (or the setting ChangedOnly=1 in the section Write) sends each\n"
           "device only the parameters whose values differ from what its read found.\n"
           "--log-folder DIR: where the logs of failed parameters go.\n"
           "Exit status: 0 every device commissioned, 1 some failed or were skipped, 2\n"
           "nothing could be done (no file, no port, no device answered), 64 usage error.\n";
}

void CommissionCommand::addOptions(CLI::App& command) {
    addLinkOptions(command, link_);
    // A name without dashes makes this a positional argument, so FILE needs no option name.
    command.add_option("file", file_)->required();
    command
        .add_option_function<std::string>(
            "--addresses",
            [this](const std::string& value) {
                modbus::AddressList list = modbus::parseAddressList(value);
                // Throwing makes this an ordinary parse error, which parseCommandLine() reports
                // with the usage and exit status 64. addresses_ is assigned only from a list that
                // holds addresses.
                if (list.addresses.empty())
                    throw CLI::ValidationError("--addresses: " + list.error);
                addresses_ = std::move(list.addresses);
            })
        ->required();
    addText(command, "--report-dir", reportFolder_);
    // The log folder must exist already, or parsing fails before a port is opened; --report-dir
    // gets no such check here.
    command.add_option("--log-folder", logFolder_)->check(CLI::ExistingDirectory);
    addSwitch(command, "--dry-run", dryRun_);
    addSwitch(command, "--skip-done", skipDone_);
    addSwitch(command, "--apply-link-settings", applyLinkSettings_);
    addSwitch(command, "--changed-only", changedOnly_);
}

std::optional<std::string> CommissionCommand::check(const CLI::App& command) {
    return checkLinkOptions(command, link_);
}

int CommissionCommand::run(std::ostream& out, std::ostream& err) {
    ConsoleLink link(err);
    // ConsoleLink has already printed why the port did not open, so nothing is added here.
    if (!link.open(link_)) return kExitNothingCommissioned;
    ConsoleSession session(link, files_);
    // These overrides must follow the session's construction, which reads the same values from the
    // settings file. --changed-only can only switch the mode on: without it the setting from the
    // file stands.
    if (!logFolder_.empty()) session.form().session().LogFolder = logFolder_;
    if (changedOnly_) session.form().WriteChangedOnly = true;
    // The batch keeps a callback that refers to session, so it is declared after the session and
    // is destroyed before it.
    app::Commissioning batch(
        session.form(), session.link(),
        {file_, addresses_, reportFolder_, dryRun_, skipDone_, applyLinkSettings_},
        [this, &session] { return reportLinkText(link_, session); });
    std::string error;
    // A refused start comes before any device was handled, hence the status for nothing done and
    // no summary.
    if (!batch.start(error)) {
        std::lock_guard lock(session.errMutex());
        err << "tessaline-cli: " << error << '\n';
        return kExitNothingCommissioned;
    }
    while (!batch.finished()) {
        const app::DeviceOutcome& outcome = batch.commissionNext();
        // Taken only after the device is finished, so it covers the printing and not the
        // transactions. It keeps a device's line and its list of changes together, and is released
        // at the end of each round.
        std::lock_guard lock(session.errMutex());
        out << deviceLine(outcome) << '\n';
        for (const std::string& change : outcome.changes) out << "  " << change << '\n';
    }
    std::lock_guard lock(session.errMutex());
    out << '\n' << app::summaryTable(batch.outcomes());
    // A summary that cannot be saved is reported but leaves the exit status alone, which speaks
    // only of the devices; the table has been printed by then.
    if (const auto saved = batch.saveSummary(error)) {
        out << "Summary: " << saved->string() << '\n';
    } else {
        err << "tessaline-cli: the summary could not be saved: " << error << '\n';
    }
    return exitStatus(batch.outcomes(), dryRun_);
}

}  // namespace tessaline::cli
