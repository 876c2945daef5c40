/*
 * Performs a single register read or write from the command line. Parsing fills options_, check()
 * turns the text of --value into exactly --bytes bytes, and run() opens the link, does one
 * transaction and maps its result to an exit status. One class serves both commands, told apart by
 * options_.write, which the constructor sets. check() has to pass before run(), because the write
 * sends its buffer by pointer and count alone.
 */
#include "cli/RegisterCommand.h"

#include <CLI/CLI.hpp>

#include "cli/CliRunner.h"
#include "cli/ConsoleLink.h"
#include "cli/LinkOptions.h"
#include "cli/OptionParsers.h"
#include "link/ModbusFrame.h"

namespace tessaline::cli {
namespace {

modbus::TransactionResult transact(TModThread& link, const CliOptions& o,
                                   std::vector<std::uint8_t>& value) {
    const auto slave = static_cast<std::uint8_t>(o.slave);
    // addOptions limits the register to 0 to 65535 and the byte count to 1 to 255, so these two
    // casts lose nothing.
    const auto start = static_cast<std::uint16_t>(o.startRegister);
    const auto count = static_cast<std::uint8_t>(o.bytes);
    if (o.write) return link.WriteMultipleRegisters(o.value.data(), slave, start, count);
    // The link fills the buffer through a bare pointer, so it must have its full size before the
    // call. For a write the vector stays empty.
    value.assign(static_cast<std::size_t>(o.bytes), 0);
    return link.ReadHoldingRegisters(value.data(), slave, start, count);
}

}  // namespace

std::string RegisterCommand::synopsis() const {
    return options_.write ? std::string("  tessaline-cli write ") + kLinkTargetSynopsis +
                                " --register R --bytes N --value V [link options] [--trace]\n"
                          : std::string("  tessaline-cli read  ") + kLinkTargetSynopsis +
                                " --register R --bytes N [link options] [--trace]\n";
}

std::string RegisterCommand::usage() const {
    return "usage:\n" + synopsis() + linkOptionsUsage() +
           "read prints the value as an unsigned decimal number, or for more than 8 bytes the\n"
           "bytes in hexadecimal, most significant first. write takes V in decimal or as 0x hex.\n"
           "--trace prints the bytes sent and received on standard error.\n"
           "Exit status: 0 success, 1 port not opened or call refused, 2 transaction failed,\n"
           "64 usage error.\n";
}

void RegisterCommand::addOptions(CLI::App& command) {
    addLinkOptions(command, options_);
    addNumber(command, "--register", options_.startRegister, 0, 65535);
    // This is the range for a read; a write has a lower limit, applied in check().
    addNumber(command, "--bytes", options_.bytes, 1, 255);
    if (options_.write) addText(command, "--value", valueText_);
    addSwitch(command, "--trace", options_.trace);
}

std::optional<std::string> RegisterCommand::check(const CLI::App& command) {
    if (auto error = checkLinkOptions(command, options_)) return error;
    if (command.count("--register") == 0) return "missing --register";
    if (command.count("--bytes") == 0) return "missing --bytes";
    if (!options_.write) return std::nullopt;
    if (command.count("--value") == 0) return "write needs --value";
    if (options_.bytes > modbus::kMaxWriteBytes) {
        return "a write carries at most " + std::to_string(modbus::kMaxWriteBytes) + " bytes";
    }
    // Parsed here and not while the options are read, because whether the value fits depends on
    // --bytes, which may come later on the command line.
    auto bytes = parseUnsigned(valueText_);
    if (!bytes) return "--value must be an unsigned decimal or 0x hexadecimal number";
    // For example 256 takes two bytes, so it is refused with --bytes 1.
    if (bytes->size() > static_cast<std::size_t>(options_.bytes)) {
        return "--value does not fit in " + std::to_string(options_.bytes) + " bytes";
    }
    // The bytes run from the least significant up, so zeros added at the end leave the number
    // unchanged: 258 with --bytes 4 goes from 02 01 to 02 01 00 00. Without the padding the write
    // would read past the end of the vector.
    bytes->resize(static_cast<std::size_t>(options_.bytes), 0);
    options_.value = *bytes;
    return std::nullopt;
}

int RegisterCommand::run(std::ostream& out, std::ostream& err) {
    ConsoleLink link(err);
    if (!link.open(options_)) return kExitNoPort;
    std::vector<std::uint8_t> value;
    const modbus::TransactionResult result = transact(link.thread(), options_, value);
    std::lock_guard lock(link.errMutex());
    // Printed before the result is looked at, so that a refused or failed transaction shows its
    // trace too.
    if (options_.trace) err << link.thread().TraceText() << '\n';
    // A refused call shares the status of a port that did not open, which keeps it apart from a
    // transaction that was tried and failed.
    if (result == modbus::TransactionResult::Refused) {
        err << "tessaline-cli: the link refused the call (Modbus Busy)\n";
        return kExitNoPort;
    }
    if (!modbus::succeeded(result)) {
        err << link.thread().ResultText() << '\n';
        return kExitFailed;
    }
    if (!options_.write) out << formatReadValue(value) << '\n';
    return kExitSuccess;
}

CliParse parseCliArguments(const std::vector<std::string>& args) {
    RegisterCommand read(false), write(true);
    const ParsedCommandLine parsed = parseCommandLine({&read, &write}, args);
    CliParse parse;
    parse.help = parsed.help;
    parse.error = parsed.error;
    if (!parsed.help && parsed.error.empty()) {
        // The cast holds because only the two RegisterCommand objects above were offered to the
        // parser. The options are copied out, since both objects end with this function; after
        // help or an error they keep their defaults.
        parse.options = static_cast<const RegisterCommand*>(parsed.command)->options();
    }
    return parse;
}

}  // namespace tessaline::cli
