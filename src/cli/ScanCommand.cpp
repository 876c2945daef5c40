/*
 * Turns the search options into a scope and an address range, then probes the line in up to two
 * stages. The first stage looks for settings at the given slave address; the second, run only with
 * --addresses, sweeps the range at the settings found or at the given ones. Both stages share one
 * DeviceSearch and one result list, and a refused search ends the run without results. Options
 * must be parsed before run(), which relies on their limits having been enforced there.
 */
#include "cli/ScanCommand.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <sstream>

#include "cli/CliRunner.h"
#include "cli/ConsoleLink.h"
#include "cli/OptionParsers.h"
#include "link/LineTiming.h"

namespace tessaline::cli {

namespace {

// Splits at commas without trimming. "9600,19200" gives two items and "9600,,19200" three, the
// middle one empty; an empty list gives no items at all, which is why the callers test for an
// empty result after their loops.
std::vector<std::string> listItems(const std::string& list) {
    std::vector<std::string> items;
    std::stringstream in(list);
    for (std::string item; std::getline(in, item, ',');) items.push_back(item);
    return items;
}

// Does not return: the exception leaves the option's callback, so the code after a call can rely
// on the value being good.
void invalid(const char* option, const std::string& value) {
    throw CLI::ValidationError(std::string("invalid value for ") + option + ": " + value);
}

}  // namespace

std::string ScanCommand::synopsis() const {
    return std::string("  tessaline-cli scan ") + kLinkTargetSynopsis +
           " [link options]\n"
           "               [--addresses A-B] [--speeds LIST] [--protocols rtu,ascii]\n";
}

std::string ScanCommand::usage() const {
    return "usage:\n" + synopsis() + linkOptionsUsage() +
           "Searches the line for a device: every framing, speed a device can use (1200,\n"
           "2400, 4800, 9600, 19200, 38400), parity\n"
           "and data-bit count (8; 7 in ASCII) at the slave address, the given settings\n"
           "first. --speeds (e.g. 9600,19200) and --protocols narrow the search. With\n"
           "--addresses (1-247 at most) every address of the range is tried too, at the\n"
           "settings found or, when none answered, at the given ones. Each probe reads the\n"
           "serial number once with a time-out fitted to the speed. Progress goes to\n"
           "standard error; each device found is printed as a line:\n"
           "  19200,E,7,1 ASCII, slave 17, serial number 0001234\n"
           "Exit status: 0 a device was found, 2 none, 1 port not opened, 64 usage error.\n";
}

void ScanCommand::addOptions(CLI::App& command) {
    addLinkOptions(command, link_);
    command.add_option_function<std::string>("--addresses", [this](const std::string& value) {
        // Without a dash, find() gives npos: the first part is then the whole text and the last is
        // set to nullopt, so a single address such as "17" is refused. "10-20" gives 10 and 20,
        // "17-17" is a range of one address, and "20-10" fails the order test. The lower limit of
        // 1 keeps 0 free to mean that no sweep was asked for.
        const std::size_t dash = value.find('-');
        const auto first = parseDecimal(value.substr(0, dash), 1, 247);
        const auto last =
            dash == std::string::npos ? std::nullopt : parseDecimal(value.substr(dash + 1), 1, 247);
        if (!first || !last || *first > *last) invalid("--addresses", value);
        firstAddress_ = *first;
        lastAddress_ = *last;
    });
    command.add_option_function<std::string>("--speeds", [this](const std::string& value) {
        scope_.speedIndexes.clear();
        for (const std::string& item : listItems(value)) {
            const auto baud = parseDecimal(item, 1, 1000000);
            // Text that is not a number gets the index -1, so it takes the same path through
            // isSearchSpeed as a baud rate does.
            const int index = baud ? modbus::speedIndexOf(*baud) : -1;
            if (!device::isSearchSpeed(index)) invalid("--speeds", value);
            scope_.speedIndexes.push_back(index);
        }
        if (scope_.speedIndexes.empty()) invalid("--speeds", value);
    });
    command.add_option_function<std::string>("--protocols", [this](const std::string& value) {
        scope_.protocols.clear();
        for (const std::string& item : listItems(value)) {
            const std::optional<modbus::Framing> framing = parseFraming(item);
            if (!framing) invalid("--protocols", value);
            scope_.protocols.push_back(*framing);
        }
        if (scope_.protocols.empty()) invalid("--protocols", value);
    });
}

std::optional<std::string> ScanCommand::check(const CLI::App& command) {
    return checkLinkOptions(command, link_);
}

int ScanCommand::run(std::ostream& out, std::ostream& err) {
    ConsoleLink link(err);
    if (!link.open(link_)) return kExitNoPort;
    // Taken before any probe, so that the sweep can fall back on the settings given when the first
    // stage finds nothing.
    const device::LineChoice given = device::currentLine(link.thread());
    device::DeviceSearch search(link.thread());
    search.OnProbe = [&link](const device::SearchStep& step) {
        // The index counts from 0, so the first of 40 steps is shown as "(1 of 40)".
        std::lock_guard lock(link.errMutex());
        link.err() << "Trying " << device::lineChoiceText(step.line) << ", slave " << step.address
                   << " (" << step.index + 1 << " of " << step.total << ")\n";
    };
    std::vector<device::FoundDevice> found;
    if (auto device =
            search.findSettings(link_.slave, device::searchOrderFor(link.thread(), scope_)))
        found.push_back(*device);
    if (firstAddress_ > 0 && !search.refused()) {
        // A copy, not a reference into found: the loop below appends to that vector, which may
        // move its elements. The sweep can meet the device of the first stage again; with slave 17
        // found and a range of 10-20, the second hit at 17 is dropped.
        const device::LineChoice line = found.empty() ? given : found.front().line;
        for (const device::FoundDevice& device :
             search.findAddresses(line, firstAddress_, lastAddress_))
            if (found.empty() || device.address != found.front().address) found.push_back(device);
    }
    // Tested before printing, so a refused search gives kExitNoPort even if a device had been
    // found by then.
    if (search.refused()) return kExitNoPort;
    // Locked only now that both stages are over, because the progress callback takes the same
    // mutex for each probe.
    std::lock_guard lock(link.errMutex());
    for (const device::FoundDevice& device : found) out << device::foundDeviceText(device) << '\n';
    if (found.empty()) err << "No device answered.\n";
    return found.empty() ? kExitFailed : kExitSuccess;
}

}  // namespace tessaline::cli
