/*
 * Takes the link options from the command line to an open port in three steps that must run in
 * order. addLinkOptions() registers them with callbacks and bindings that fill a LinkOptions,
 * checkLinkOptions() then tests the combinations that no single option can judge and settles the
 * default framing, and openLink() opens either the network endpoint or a serial port from the
 * result. Values that fail on their own are refused while parsing; contradictions between options
 * come back as a text.
 */
#include "cli/LinkOptions.h"

#include <CLI/CLI.hpp>

#include "cli/OptionParsers.h"
#include "link/LineTiming.h"
#include "link/TModThread.h"

namespace tessaline::cli {

// The callbacks keep references into `options`, so it must outlive the parsing of `command`.
void addLinkOptions(CLI::App& command, LinkOptions& options) {
    LinkOptions& o = options;
    modbus::LinkSettings& s = options.settings;
    command.add_option_function<std::string>("--port", [&o](const std::string& value) {
        const auto n = ComPortTable::parseComName(value);
        if (!n) throw CLI::ValidationError("invalid value for --port: " + value);
        o.port = *n;
    });
    addText(command, "--device", o.device);
    command.add_option_function<std::string>("--tcp", [&o](const std::string& value) {
        std::string error;
        o.network = parseEndpoint(value, error);
        if (!o.network) throw CLI::ValidationError("invalid value for --tcp: " + error);
    });
    addNumber(command, "--slave", o.slave, 1, 255);
    // Both options store into the same framing field; the usage text offers tcp only for
    // --framing.
    addFramingChoice(command, "--protocol", s.framing);
    addFramingChoice(command, "--framing", s.framing, true);
    command.add_option_function<std::string>("--speed", [&s](const std::string& value) {
        const auto baud = parseDecimal(value, 1, 1000000);
        // The settings hold an index, not the baud rate. A number within the range is therefore
        // still refused when speedIndexOf() has no index for it, and -1 stands for text that is no
        // such number at all.
        const int index = baud ? modbus::speedIndexOf(*baud) : -1;
        if (index < 0) throw CLI::ValidationError("invalid value for --speed: " + value);
        s.line.speed = index;
    });
    addChoice(command, "--parity", s.line.parity, {"none", "even", "odd"});
    addChoice(command, "--databits", s.line.dataBits, {"8", "7"});
    addChoice(command, "--stopbits", s.line.stopBits, {"1", "2"});
    addNumber(command, "--tries", s.tries, 1, 10);
    addNumber(command, "--timeout", s.responseTimeout, 1, 9999);
    addNumber(command, "--rtu-timeout", s.rtuTimeout, 0, 9999);
    addSwitch(command, "--qv7", s.qv7);
    // The "!" makes the second spelling a negated flag, so both write the same field, one true and
    // the other false.
    addSwitch(command, "--end-on-length,!--no-end-on-length", s.endOnLength);
    addSwitch(command, "--block-read", o.blocks.enabled);
    addNumber(command, "--block-gap", o.blocks.gap, 0, BlockReadSettings::kMostRegisters);
    addNumber(command, "--block-max", o.blocks.most, 1, BlockReadSettings::kMostRegisters);
    addSwitch(command, "--monitor", o.monitor);
}

// Besides checking, this may change the framing in `options`, so it has to run before openLink().
// The counts are looked up by name, which requires that addLinkOptions() has registered the
// options on the same command.
std::optional<std::string> checkLinkOptions(const CLI::App& command, LinkOptions& options) {
    if (command.count("--port") + command.count("--device") + command.count("--tcp") != 1)
        return "give one of --port COMn, --device PATH and --tcp HOST[:PORT]";
    const bool framingGiven = command.count("--framing") + command.count("--protocol") > 0;
    // This must come before the test below, which returns early for other framings. With --tcp
    // alone the framing becomes Modbus TCP; with --tcp and --framing rtu it stays RTU and the
    // checks after it are skipped; with --port and --framing tcp the missing endpoint is reported.
    if (options.network && !framingGiven) options.settings.framing = modbus::Framing::Tcp;
    if (options.settings.framing != modbus::Framing::Tcp) return std::nullopt;
    if (!options.network) return "Modbus TCP framing (--framing tcp) needs --tcp HOST[:PORT]";
    if (options.slave == 0) return "unit id 0 (broadcast) cannot be used over Modbus TCP";
    return std::nullopt;
}

std::string linkOptionsUsage() {
    return "link options: --port COMn | --device PATH | --tcp HOST[:PORT] (one of them;\n"
           "           --tcp reaches the device through a gateway, TCP port 502 by default)\n"
           "         --slave A (default 1)        --protocol rtu|ascii (default rtu)\n"
           "         --framing tcp|rtu|ascii: with --tcp, Modbus TCP (the default) or RTU or\n"
           "           ASCII frames passed on by a serial device server\n"
           "         --speed BAUD (default 9600)  --parity none|even|odd (default none)\n"
           "         --databits 8|7 (default 8)   --stopbits 1|2 (default 1)\n"
           "         --tries N (default 3)        --timeout MS (response time-out, default 500)\n"
           "         --rtu-timeout MS (default 0) --qv7\n"
           "         --end-on-length (default) | --no-end-on-length: end each reply as soon\n"
           "           as it is complete, or only when the line falls silent\n"
           "         --block-read: read parameters in consecutive registers with one request\n"
           "           (--block-gap N unused registers between them, default 0; --block-max N\n"
           "           registers a request at most, default 32, at most 125)\n"
           "         --monitor: print each attempt of each transaction on standard error as it\n"
           "           happens (time, slave, function, register, count, attempt, result,\n"
           "           duration in ms, request and reply in hex; TAB-separated)\n"
           "COM1-32 are /dev/ttyS0-31, COM33-64 /dev/ttyUSB0-31, COM65-96 /dev/ttyACM0-31.\n";
}

bool openLink(TModThread& link, const LinkOptions& o, std::ostream& err) {
    if (o.network) {
        if (link.OpenNetwork(*o.network, o.settings)) return true;
        err << "tessaline-cli: " << link.LastOpenError() << '\n';
        return false;
    }
    // A device path is entered in the port table under a reserved COM number, so that it opens the
    // same way as a numbered port. The entry has to be made before OpenPort() is called with that
    // number.
    if (!o.device.empty()) link.Ports().setPortPath(kDevicePort, o.device);
    const int port = o.device.empty() ? o.port : kDevicePort;
    if (link.OpenPort(port, o.settings)) return true;
    const std::string path = link.Ports().pathFor(port);
    // A COM number is shown with the path behind it, such as "COM3 (/dev/ttyS2)"; for --device
    // only the path is shown, since the user never gave a number.
    err << "tessaline-cli: cannot open "
        << (o.device.empty() ? ComPortTable::comName(port) + " (" + path + ")" : path) << ": "
        << link.LastOpenError() << '\n';
    return false;
}

}  // namespace tessaline::cli
