/*
 * Opens the link, starts a log session on it and prints one line per data-log list. Failure to
 * open the port or to reach a device ends the run with the same status before anything is printed.
 */
#include "cli/ListLogsCommand.h"

#include "cli/LogSession.h"

namespace tessaline::cli {

std::string ListLogsCommand::synopsis() const {
    return std::string("  tessaline-cli list-logs ") + kLinkTargetSynopsis + " [link options]\n";
}

std::string ListLogsCommand::usage() const {
    return "usage:\n" + synopsis() + linkOptionsUsage() +
           "Prints the device's data-log lists, one line each: index, name and record\n"
           "count, separated by TABs.\n"
           "Exit status: 0 listed, 2 no port or no device answered, 64 usage error.\n";
}

void ListLogsCommand::addOptions(CLI::App& command) { addLinkOptions(command, link_); }

std::optional<std::string> ListLogsCommand::check(const CLI::App& command) {
    return checkLinkOptions(command, link_);
}

int ListLogsCommand::run(std::ostream& out, std::ostream& err) {
    ConsoleLink link(err);
    if (!link.open(link_)) return kExitLogNotRead;
    LogSession session(link, link_);
    if (!session.open()) return kExitLogNotRead;
    const std::vector<std::string> names = session.listNames();
    for (unsigned i = 0; i < names.size(); ++i) {
        // Read before the lock is taken, because the link's worker thread needs the same mutex to
        // report a port error during the transaction. A list that cannot be selected shows 0
        // records.
        const std::uint64_t records = session.recordCount(i);
        std::lock_guard lock(link.errMutex());
        out << i << '\t' << names[i] << '\t' << records << '\n';
    }
    return kExitLogRead;
}

}  // namespace tessaline::cli
