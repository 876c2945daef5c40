#include "cli/SessionCommand.h"

#include <CLI/CLI.hpp>

#include "cli/CliRunner.h"
#include "cli/ConsoleLink.h"

namespace tessaline::cli {

std::string SessionCommand::synopsis() const {
    const std::string head = "  tessaline-cli " + name() + " ";
    return head + "(--port COMn | --device PATH) [link options]" +
           (ownSynopsis().empty() ? "" : "\n" + std::string(head.size(), ' ') + ownSynopsis()) +
           "\n";
}

std::string SessionCommand::usage() const {
    return "usage:\n" + synopsis() + linkOptionsUsage() + description() +
           "The device is identified and its configuration read first.\n" + exitStatuses();
}

std::string SessionCommand::exitStatuses() const {
    return "Exit status: 0 done, 2 not done (no port, no device identified, or the device did\n"
           "not do it), 64 usage error.\n";
}

void SessionCommand::addOptions(CLI::App& command) {
    addLinkOptions(command, link_);
    addOwnOptions(command);
}

std::optional<std::string> SessionCommand::check(const CLI::App& command) {
    if (auto error = checkLinkOptions(command)) return error;
    return checkOwnOptions(command);
}

int SessionCommand::run(std::ostream& out, std::ostream& err) {
    ConsoleLink link(err);
    if (!link.open(link_)) return noPortStatus();
    DeviceSession session(link, programFolder_);
    read_ = {};
    if (!session.connectAndRead(read_)) return kExitNotDone;
    return act(session, out);
}

}  // namespace tessaline::cli
