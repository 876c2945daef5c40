/*
 * Writes one configuration file to a list of slave addresses over a single link. Parsing binds the
 * options to fields, check() then refuses combinations that no single option can rule out, and
 * run() relies on both having happened. run() opens the link, builds a session on it and gives
 * both to a batch that handles one address per call. Each outcome is printed as it arrives, then
 * the summary, and the outcomes decide the exit status. What run() prints itself goes out under
 * the session's lock, which the link's worker thread also takes for its messages.
 */
#include "cli/CommissionCommand.h"

#include <CLI/CLI.hpp>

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

// "Address 3: commissioned, serial number 0012345, T054-P-QD, tag number 4712, 4.2 s"
std::string deviceLine(const app::DeviceOutcome& o) {
    std::string line = "Address " + std::to_string(o.address) + ": " + app::resultText(o.result);
    // A negative serial number stands for none known; the model is then left out as well, since
    // the two are printed as a pair.
    if (o.serialNumber >= 0) {
        line += ", serial number " +
                model::sevenDigitText(static_cast<std::uint64_t>(o.serialNumber)) + ", " + o.model;
    }
    if (!o.tag.empty()) line += ", tag number " + o.tag;
    if (!o.reason.empty()) line += ", " + o.reason;
    return line + ", " + app::secondsText(o.time) + " s";
}

// Reduces the outcomes to one status. With address 1 commissioned, 2 failed after answering and 3
// silent, `all` is false and `any` true, which gives 1; with every address silent both are false,
// which gives 2.
int exitStatus(const std::vector<app::DeviceOutcome>& outcomes, bool dryRun) {
    bool all = true;
    bool any = false;
    for (const app::DeviceOutcome& o : outcomes) {
        // A dry run never reaches a commissioned result, so its success is the DryRun result; a
        // device that ends with another result there still counts as not done.
        const bool done =
            dryRun ? o.result == app::CommissionResult::DryRun : app::commissioned(o.result);
        all = all && done;
        // An answer is enough here, whatever came of it: a device that was reached but not
        // commissioned keeps the status at 1 instead of 2.
        any = any || !app::unanswered(o.result);
    }
    if (all) return kExitAllCommissioned;
    return any ? kExitSomeNotCommissioned : kExitNothingCommissioned;
}

}  // namespace

std::string CommissionCommand::synopsis() const {
    return std::string(
               "  tessaline-cli commission FILE.cvc (--addresses LIST | --plan PLAN.csv)\n"
               "               ") +
           kLinkTargetSynopsis +
           " [link options]\n"
           "               [--addresses LIST --plan PLAN.csv] [--report-dir DIR] [--dry-run]\n"
           "               [--skip-done] [--apply-link-settings] [--full-write]\n"
           "               [--log-folder DIR]\n";
}

// The statuses and defaults in this text are written out by hand, so a change to the kExit
// constants or to an option's default has to be repeated here.
std::string CommissionCommand::usage() const {
    return "usage:\n" + synopsis() + linkOptionsUsage() +
           "Writes the configuration file FILE to the device at each slave address of LIST\n"
           "(such as 1-32,40), one after another. Each device is identified (one of another\n"
           "model is skipped, no answer is absent), its configuration read and saved in\n"
           "backups/ beside tessaline-cli, the file written over it and every parameter\n"
           "written read back; each change goes to changes.csv and each device gets its\n"
           "report (an HTML file in --report-dir, default the current folder). Each device\n"
           "keeps its own Modbus page (slave address, speed, parity, data bits, mode and\n"
           "delay), its clock, its tag number, and its password unless the file sets one;\n"
           "--apply-link-settings writes the file's Modbus page too, but never its slave\n"
           "address; through a gateway it is refused (exit status 2, nothing written) when\n"
           "the file's speed, parity, data bits or mode differ from the devices'.\n"
           "A device that fails is recorded with the reason and the run goes on;\n"
           "a lost port or gateway stops the run, the devices not reached are recorded \"not\n"
           "done: the port was lost\". A device with a model code the tool does not know is\n"
           "recorded with its code. A file whose last line has no line end, or that lacks\n"
           "parameters of its model, is refused before anything is sent.\n"
           "--plan PLAN.csv: a bus plan, \";\"-separated, the heading line \"Address;Tag\n"
           "number\" and one line per device (\"2;4712\"): each device gets its line's tag\n"
           "number; without --addresses the plan's addresses are the bus. A bad plan (an\n"
           "unknown column, an address that is invalid or given twice, a tag number of more\n"
           "than 7 digits) is refused before anything is sent, naming the line.\n"
           "The summary table (partly written devices first) is printed and saved as\n"
           "commission_<date>-<time>.csv beside the reports.\n"
           "--dry-run identifies and reads every device and prints what would change; it\n"
           "writes nothing. --skip-done skips a device that holds what the file would write\n"
           "(the changed-only comparison with its read finds nothing to send) and writes\n"
           "every other.\n"
           "Each device is sent only the parameters whose values differ from what its read\n"
           "right before found (--changed-only, the default); --full-write sends every\n"
           "parameter of the file. Either way every parameter the file sets is read back.\n"
           "--log-folder DIR: where the logs of failed parameters go.\n"
           "Exit status: 0 every device commissioned, 1 some failed or were skipped (or the\n"
           "port was lost part way), 2 nothing could be done (no file, a file or plan\n"
           "refused, no port, no device answered), 64 usage error.\n";
}

void CommissionCommand::addOptions(CLI::App& command) {
    addLinkOptions(command, link_);
    command.add_option("file", file_)->required();
    // The list is parsed while the command line is, so a bad one ends as a usage error before the
    // port is opened. An empty result is the sign of failure, and the parser's own message is
    // passed on.
    command.add_option_function<std::string>("--addresses", [this](const std::string& value) {
        modbus::AddressList list = modbus::parseAddressList(value);
        if (list.addresses.empty()) throw CLI::ValidationError("--addresses: " + list.error);
        addresses_ = std::move(list.addresses);
    });
    addText(command, "--plan", planFile_);
    addText(command, "--report-dir", reportFolder_);
    // The folder must exist already, otherwise parsing fails.
    command.add_option("--log-folder", logFolder_)->check(CLI::ExistingDirectory);
    addSwitch(command, "--dry-run", dryRun_);
    addSwitch(command, "--skip-done", skipDone_);
    addSwitch(command, "--apply-link-settings", applyLinkSettings_);
    // This switch asks for what happens anyway; its field is read only in check(), to catch it
    // being given along with --full-write.
    addSwitch(command, "--changed-only", changedOnly_);
    addSwitch(command, "--full-write", fullWrite_);
}

std::optional<std::string> CommissionCommand::check(const CLI::App& command) {
    // Either source of addresses will do, and both together are accepted and passed on to the
    // batch.
    if (addresses_.empty() && planFile_.empty()) return "give --addresses or --plan";
    if (changedOnly_ && fullWrite_) return "give --changed-only or --full-write, not both";
    // Comes last because it may also complete link_, which it takes by non-const reference: the
    // framing that --tcp implies is one such case.
    return checkLinkOptions(command, link_);
}

int CommissionCommand::run(std::ostream& out, std::ostream& err) {
    ConsoleLink link(err);
    if (!link.open(link_)) return kExitNothingCommissioned;
    ConsoleSession session(link, files_);
    // Set after the session is built, because its constructor fills LogFolder from the settings
    // file; the option thus wins for this run.
    if (!logFolder_.empty()) session.form().session().LogFolder = logFolder_;
    // The options are matched by position and several neighbours are bools, so swapping two of
    // them would still compile. The write takes only `verify` from the settings file; whether
    // everything is sent depends on --full-write alone. The callback refers to the session, which
    // is declared earlier and so outlives the batch.
    app::Commissioning batch(
        session.form(), session.link(),
        {file_, addresses_, reportFolder_, dryRun_, skipDone_, applyLinkSettings_, planFile_,
         fullWrite_, session.writeOptions().verify},
        [this, &session] { return reportLinkText(link_, session); });
    std::string error;
    // A refused start ends the run before the first device, with no summary.
    if (!batch.start(error)) {
        std::lock_guard lock(session.errMutex());
        err << "tessaline-cli: " << error << '\n';
        return kExitNothingCommissioned;
    }
    while (!batch.finished()) {
        const app::DeviceOutcome& outcome = batch.commissionNext();
        // Taken only after the device is finished and released at the end of each round. Held
        // during commissionNext(), it would block the worker thread as soon as that had a port
        // error or a monitored transaction to print.
        std::lock_guard lock(session.errMutex());
        out << deviceLine(outcome) << '\n';
        for (const std::string& change : outcome.changes) out << "  " << change << '\n';
    }
    std::lock_guard lock(session.errMutex());
    out << '\n' << app::summaryTable(batch.outcomes());
    // A summary that cannot be saved is reported but leaves the exit status alone, as the table
    // has been printed already.
    if (const auto saved = batch.saveSummary(error)) {
        out << "Summary: " << saved->string() << '\n';
    } else {
        err << "tessaline-cli: the summary could not be saved: " << error << '\n';
    }
    // Checked after the summary, so the outcomes are still shown, yet a refusal overrides whatever
    // status they would give.
    if (batch.refusal()) {
        err << "tessaline-cli: " << *batch.refusal() << '\n';
        return kExitNothingCommissioned;
    }
    return exitStatus(batch.outcomes(), dryRun_);
}

}  // namespace tessaline::cli
