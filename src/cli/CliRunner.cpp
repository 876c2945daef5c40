#include "cli/CliRunner.h"

#include <cstdint>
#include <mutex>

#include "cli/CliOptions.h"
#include "cli/ReadConfigCommand.h"
#include "link/TModThread.h"

namespace tessaline::cli {
namespace {

// The COM number under which a --device path is opened.
constexpr int kDevicePort = ComPortTable::kMaxPort;

void configure(TModThread& link, const CliOptions& o) {
    link.SetProtocol(o.protocol);
    link.SetTries(o.tries);
    link.SetQV7Mode(o.qv7);
    link.ApplyResponseTimeout(o.responseTimeout);
    link.ApplyRtuTimeout(o.rtuTimeout);
    if (!o.device.empty()) link.Ports().setPortPath(kDevicePort, o.device);
}

int transact(TModThread& link, const CliOptions& o, std::vector<std::uint8_t>& value) {
    const auto slave = static_cast<std::uint8_t>(o.slave);
    const auto start = static_cast<std::uint16_t>(o.startRegister);
    const auto count = static_cast<std::uint8_t>(o.bytes);
    if (o.write) return link.WriteMultipleRegisters(o.value.data(), slave, start, count);
    value.assign(static_cast<std::size_t>(o.bytes), 0);
    return link.ReadHoldingRegisters(value.data(), slave, start, count);
}

}  // namespace

std::string formatReadValue(const std::vector<std::uint8_t>& value) {
    if (value.size() <= 8) {
        std::uint64_t n = 0;
        for (std::size_t i = value.size(); i-- > 0;) n = n << 8 | value[i];
        return std::to_string(n);
    }
    static const char digits[] = "0123456789ABCDEF";
    std::string text;
    for (std::size_t i = value.size(); i-- > 0;) {
        text += digits[value[i] >> 4];
        text += digits[value[i] & 0x0F];
        if (i > 0) text += ' ';
    }
    return text;
}

int runCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (!args.empty() && args[0] == kReadConfigCommand) return runReadConfig(args, out, err);
    const CliParse parse = parseCliArguments(args);
    if (parse.help) {
        out << cliUsage();
        return kExitSuccess;
    }
    if (!parse.options) {
        err << "tessaline-cli: " << parse.error << "\n\n" << cliUsage();
        return kExitUsage;
    }
    const CliOptions& o = *parse.options;
    TModThread link(nullptr);
    std::mutex errMutex;  // system errors may come from the link's worker thread
    link.SetSystemErrorHandler([&](const std::string& text, const std::string& caption) {
        std::lock_guard lock(errMutex);
        err << "tessaline-cli: " << caption << ": " << text << '\n';
    });
    configure(link, o);
    const int port = o.device.empty() ? o.port : kDevicePort;
    if (!link.OpenPort(port, o.speedIndex, o.stopBitsIndex, o.parityIndex, o.dataBitsIndex)) {
        const std::string path = link.Ports().pathFor(port);
        err << "tessaline-cli: cannot open "
            << (o.device.empty() ? ComPortTable::comName(port) + " (" + path + ")" : path) << ": "
            << link.LastOpenError() << '\n';
        return kExitNoPort;
    }
    std::vector<std::uint8_t> value;
    const int result = transact(link, o, value);
    std::lock_guard lock(errMutex);
    if (o.trace) err << link.TraceText() << '\n';
    if (result == 1) {
        err << "tessaline-cli: the link refused the call (Modbus Busy)\n";
        return kExitNoPort;
    }
    if (result != 0) {
        err << link.ResultText() << '\n';
        return kExitFailed;
    }
    if (!o.write) out << formatReadValue(value) << '\n';
    return kExitSuccess;
}

}  // namespace tessaline::cli
