/*
 * Carries out the course shared by the commands that need the device: an early refusal, the link,
 * the session, the read, then the derived class's act(). Option parsing fills link_ and logFolder_
 * before run() uses them. The usage, the options and the checks each join a common part with one
 * the derived class may supply.
 */
#include "cli/SessionCommand.h"

#include <CLI/CLI.hpp>

#include "cli/CliRunner.h"
#include "cli/ConsoleLink.h"

namespace tessaline::cli {

std::string SessionCommand::synopsis() const {
    const std::string head = "  tessaline-cli " + name() + " ";
    // The command's own options go on a second line, indented by the width of the head: 24 blanks
    // for "runtime". Without own options there is no second line.
    return head + std::string(kLinkTargetSynopsis) + " [link options] [--log-folder DIR]" +
           (ownSynopsis().empty() ? "" : "\n" + std::string(head.size(), ' ') + ownSynopsis()) +
           "\n";
}

std::string SessionCommand::usage() const {
    return "usage:\n" + synopsis() + linkOptionsUsage() +
           "--log-folder DIR: where the logs of failed parameters go (default: the folder\n"
           "named in the settings file's [Logs] Folder, else the current folder, or the\n"
           "user's log folder when installed).\n" +
           description() + "The device is identified and its configuration read first.\n" +
           exitStatuses();
}

std::string SessionCommand::exitStatuses() const {
    return "Exit status: 0 done, 2 not done (no port, no device identified, or the device did\n"
           "not do it), 64 usage error.\n";
}

void SessionCommand::addOptions(CLI::App& command) {
    addLinkOptions(command, link_);
    command.add_option("--log-folder", logFolder_)->check(CLI::ExistingDirectory);
    addOwnOptions(command);
}

std::optional<std::string> SessionCommand::check(const CLI::App& command) {
    // The link's error is told first; the command's own options are looked at only when the link
    // is in order.
    if (auto error = checkLinkOptions(command, link_)) return error;
    return checkOwnOptions(command);
}

int SessionCommand::run(std::ostream& out, std::ostream& err) {
    if (const auto refusal = refusalBeforeConnecting()) {
        err << "tessaline-cli: " << *refusal << '\n';
        return kExitNotDone;
    }
    ConsoleLink link(err);
    if (!link.open(link_)) return noPortStatus();
    ConsoleSession session(link, files_);
    // Set before the read, so that the folder already holds for the first operation on the device.
    if (!logFolder_.empty()) session.form().session().LogFolder = logFolder_;
    read_ = {};
    if (!session.connectAndRead(read_)) return kExitNotDone;
    return act(session, out);
}

}  // namespace tessaline::cli
