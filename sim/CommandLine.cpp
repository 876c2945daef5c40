/*
 * Turns the program's arguments into a CommandLine, or into one error message for the user.
 * applyArguments walks the arguments and hands each one to applyFlag or to a setter from the table
 * of value options; a setter checks its text and throws BadValue if it is unfit. parseCommandLine
 * catches that, and then makes the checks that concern several options together, which have to
 * wait until every argument has been read. makeBus comes last, since it copies the finished
 * profile and faults into each device.
 */
#include "sim/CommandLine.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <functional>
#include <map>
#include <stdexcept>

#include "link/AddressList.h"
#include "sim/CommSettings.h"

namespace tessaline::sim {

namespace {

// A bad option value; its text is the message for the user.
struct BadValue : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Accepts plain decimal digits only. The test of the first character matters because strtoull
// itself skips leading spaces and takes a sign, so "-1" would otherwise come back as a huge
// number. The test of *end refuses trailing text, as in "12x" or "0x10".
unsigned long long number(const std::string& option, const std::string& text,
                          unsigned long long lowest, unsigned long long highest) {
    char* end = nullptr;
    // strtoull sets errno on overflow but does not clear it on success, so an old error would make
    // a good number look bad.
    errno = 0;
    const unsigned long long value = std::strtoull(text.c_str(), &end, 10);
    if (text.empty() || text[0] < '0' || text[0] > '9' || *end != '\0' || errno != 0 ||
        value < lowest || value > highest) {
        throw BadValue(option + " needs a whole number from " + std::to_string(lowest) + " to " +
                       std::to_string(highest) + ", not \"" + text + "\"");
    }
    return value;
}

double fraction(const std::string& option, const std::string& text) {
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // The range test is written as a negation so that "nan", which strtod accepts, fails it too.
    // Empty text needs its own test, because there *end is already the terminator.
    if (text.empty() || *end != '\0' || !(value >= 0.0 && value <= 1.0)) {
        throw BadValue(option + " needs a fraction from 0 to 1, not \"" + text + "\"");
    }
    return value;
}

// Starts at 1, so an option read through here cannot be given as 0. The upper limit fits a 32-bit
// unsigned.
unsigned count(const std::string& option, const std::string& text) {
    return static_cast<unsigned>(number(option, text, 1, 1000000000));
}

void setModel(CommandLine& line, const std::string& text) {
    const std::optional<ModelName> model = parseModelName(text);
    if (!model) {
        throw BadValue("--model needs a model name such as T052-P or T054-P-QD, not \"" + text +
                       "\"");
    }
    // The profile keeps the last model given, while the list keeps each one in order. With a
    // single --model, makeBus lets the devices copy the profile's; with several it takes them from
    // the list by position.
    line.options.profile.model = *model;
    line.models.push_back(*model);
}

void setAddresses(CommandLine& line, const std::string& text) {
    modbus::AddressList list = modbus::parseAddressList(text);
    // An empty list is the sign of failure here; the parser's own text then becomes the message.
    if (list.addresses.empty()) throw BadValue("--addresses: " + list.error);
    line.addresses = std::move(list.addresses);
}

// The devices of a bus: the first at the options' address (or the first of --addresses),
// each serial number one above the last, the faults given for every device.
std::optional<std::string> makeBus(CommandLine& line) {
    std::vector<std::uint8_t> addresses = line.addresses;
    // With --address 10 and --devices 3 this adds 10, 11 and 12. Without --devices the count is 0
    // and the addresses from --addresses stand as they are; if both are absent, no bus device is
    // made.
    for (unsigned i = 0; i < line.devices; ++i) {
        const unsigned address = line.options.profile.address + i;
        // The sum is an unsigned, not a byte, so it cannot wrap to a low address before this test;
        // the cast below relies on the test.
        if (address > modbus::kHighestSlaveAddress) return "--devices runs past address 247";
        addresses.push_back(static_cast<std::uint8_t>(address));
    }
    // The counts are compared here because the number of devices is known only once the addresses
    // are complete. Three addresses go with one model or three, not with two.
    if (line.models.size() > 1 && line.models.size() != addresses.size())
        return "give --model once, or once for each of the " + std::to_string(addresses.size()) +
               " devices";
    for (std::size_t i = 0; i < addresses.size(); ++i) {
        BusDevice device{line.options.profile, line.options.server.faults};
        device.profile.address = addresses[i];
        device.profile.serialNumber =
            line.options.profile.serialNumber + static_cast<std::uint32_t>(i);
        if (line.models.size() > 1) device.profile.model = line.models[i];
        // Has to follow the line that picks a model per device, which would otherwise overwrite
        // the flag.
        if (line.datalog) device.profile.model.datalog = true;
        line.options.bus.push_back(device);
    }
    return std::nullopt;
}

void setSpeed(CommandLine& line, const std::string& text) {
    // The range here only makes the cast to int sound; the speed list decides. 5000 passes this
    // line and is refused by the next test.
    const auto baud = static_cast<int>(number("--speed", text, 1, 1000000));
    if (!speedIndexOf(baud)) {
        throw BadValue("--speed must be one of 1200, 2400, 4800, 9600, 19200, 38400, not " + text);
    }
    line.options.profile.line.baud = baud;
}

void setProtocol(CommandLine& line, const std::string& text) {
    if (text != "rtu" && text != "ascii") {
        throw BadValue("--protocol must be rtu or ascii, not \"" + text + "\"");
    }
    line.options.profile.framing = text == "rtu" ? Framing::Rtu : Framing::Ascii;
}

// "--framing tcp" speaks Modbus TCP; rtu and ascii pass the device's own frames over TCP,
// as a serial device server does.
void setTcpFraming(CommandLine& line, const std::string& text) {
    if (text != "tcp" && text != "rtu" && text != "ascii") {
        throw BadValue("--framing must be tcp, rtu or ascii, not \"" + text + "\"");
    }
    line.options.server.mbap = text == "tcp";
    // Sets the same framing field as --protocol, so if both are given the later one on the command
    // line wins. With tcp that field is left alone.
    if (text != "tcp") setProtocol(line, text);
}

using Setter = std::function<void(CommandLine&, const std::string&)>;

// "--KIND-every N" and "--KIND-fraction F" for each kind of fault.
void addFaultRates(std::map<std::string, Setter>& options) {
    // Pointers to members let one loop build both options for each kind: "lose" yields
    // --lose-every and --lose-fraction, which both write to FaultPlan::lost. A new kind needs just
    // one more row.
    const std::pair<const char*, FaultRate FaultPlan::*> kinds[] = {
        {"lose", &FaultPlan::lost},
        {"late", &FaultPlan::late},
        {"corrupt", &FaultPlan::corrupt},
        {"misaddress", &FaultPlan::otherAddress},
        {"extra-bytes", &FaultPlan::extraBytes},
        {"split", &FaultPlan::split},
    };
    for (const auto& entry : kinds) {
        const char* kind = entry.first;
        FaultRate FaultPlan::*rate = entry.second;
        const std::string every = std::string("--") + kind + "-every";
        const std::string chance = std::string("--") + kind + "-fraction";
        // The name and the member pointer are captured by value, because the setter stays in the
        // table long after this loop's variables are gone.
        options[every] = [every, rate](CommandLine& l, const std::string& v) {
            (l.options.server.faults.*rate).every = count(every, v);
        };
        options[chance] = [chance, rate](CommandLine& l, const std::string& v) {
            (l.options.server.faults.*rate).fraction = fraction(chance, v);
        };
    }
}

std::map<std::string, Setter> makeValueOptions() {
    // Each entry checks its text through number, count or a parser of its own before it stores
    // anything. The casts to narrower types are sound because the limits given to number fit the
    // target, as 1 to 247 does for the address byte.
    std::map<std::string, Setter> options = {
        {"--model", setModel},
        {"--serial",
         [](CommandLine& l, const std::string& v) {
             l.options.profile.serialNumber =
                 static_cast<std::uint32_t>(number("--serial", v, 0, 0xFFFFFF));
         }},
        {"--revision",
         [](CommandLine& l, const std::string& v) {
             l.options.profile.firmwareVersion =
                 static_cast<std::uint32_t>(number("--revision", v, 0, 999999));
         }},
        {"--address",
         [](CommandLine& l, const std::string& v) {
             l.options.profile.address = static_cast<std::uint8_t>(number("--address", v, 1, 247));
         }},
        {"--devices",
         [](CommandLine& l, const std::string& v) {
             // The lower limit of 1 keeps 0 free to mean that --devices was not given, which
             // parseCommandLine relies on.
             l.devices = static_cast<unsigned>(number("--devices", v, 1, 247));
         }},
        {"--addresses", setAddresses},
        {"--protocol", setProtocol},
        {"--speed", setSpeed},
        {"--link", [](CommandLine& l, const std::string& v) { l.linkPath = v; }},
        {"--tcp",
         [](CommandLine& l, const std::string& v) {
             // Port 0 is a valid value, so later code tests whether tcpPort is set, not whether it
             // is nonzero.
             l.tcpPort = static_cast<int>(number("--tcp", v, 0, 65535));
         }},
        {"--framing", setTcpFraming},
        {"--bind", [](CommandLine& l, const std::string& v) { l.bindAddress = v; }},
        {"--turnaround",
         [](CommandLine& l, const std::string& v) {
             l.options.server.turnaround =
                 std::chrono::milliseconds(number("--turnaround", v, 0, 10000));
         }},
        {"--adapter-latency",
         [](CommandLine& l, const std::string& v) {
             l.options.server.adapter.timer =
                 std::chrono::milliseconds(number("--adapter-latency", v, 0, 255));
         }},
        {"--late-ms",
         [](CommandLine& l, const std::string& v) {
             l.options.server.faults.lateBy = std::chrono::milliseconds(count("--late-ms", v));
         }},
        {"--split-ms",
         [](CommandLine& l, const std::string& v) {
             l.options.server.faults.splitBy = std::chrono::milliseconds(count("--split-ms", v));
         }},
        {"--extra-bytes-count",
         [](CommandLine& l, const std::string& v) {
             l.options.server.faults.extraByteCount =
                 static_cast<unsigned>(number("--extra-bytes-count", v, 1, 200));
         }},
        {"--log-records",
         [](CommandLine& l, const std::string& v) {
             // The lists are built at once and replace the earlier ones as a whole. 0 is allowed
             // and leaves the INTERVAL list empty.
             l.options.logLists =
                 sampleLogLists(static_cast<unsigned>(number("--log-records", v, 0, 65535)));
         }},
        {"--lose-record-every",
         [](CommandLine& l, const std::string& v) {
             l.options.server.faults.recordLoss.every = count("--lose-record-every", v);
         }},
        {"--lose-records-from",
         [](CommandLine& l, const std::string& v) {
             l.options.server.faults.recordLoss.runFrom = count("--lose-records-from", v);
         }},
        {"--lose-records-count",
         [](CommandLine& l, const std::string& v) {
             l.options.server.faults.recordLoss.runLength = count("--lose-records-count", v);
         }},
        {"--stop-after",
         [](CommandLine& l, const std::string& v) {
             l.options.server.faults.stopAfter = count("--stop-after", v);
         }},
        {"--stop-after-writes",
         [](CommandLine& l, const std::string& v) {
             l.options.server.faults.stopAfterWrites = count("--stop-after-writes", v);
         }},
        {"--keep-old-value-at",
         [](CommandLine& l, const std::string& v) {
             l.options.server.faults.keepOldValueAt =
                 static_cast<int>(number("--keep-old-value-at", v, 0, 65535));
         }},
        {"--refuse-read-back-at",
         [](CommandLine& l, const std::string& v) {
             l.options.server.faults.refuseReadBackAt =
                 static_cast<int>(number("--refuse-read-back-at", v, 0, 65535));
         }},
        {"--seed",
         [](CommandLine& l, const std::string& v) {
             // The limit is the largest value of the type, so the range test cannot fail here; a
             // larger number is caught through errno.
             l.options.server.faults.seed = number("--seed", v, 0, ~0ULL);
         }},
    };
    addFaultRates(options);
    return options;
}

// Options that take a value.
const std::map<std::string, Setter>& valueOptions() {
    // Built on the first call and shared from then on. applyArguments compares an iterator from
    // one call with end() from another, which is valid only because both calls return the same
    // map.
    static const std::map<std::string, Setter> options = makeValueOptions();
    return options;
}

// Options that stand alone.
bool applyFlag(CommandLine& line, const std::string& option) {
    if (option == "--datalog") {
        // Kept apart from the model, because a --model later on the command line replaces the
        // whole model name; parseCommandLine and makeBus apply it afterwards.
        line.datalog = true;
    } else if (option == "--wire-time") {
        line.options.server.wireTime = true;
    } else if (option == "--adapter-free-running") {
        line.options.server.adapter.freeRunning = true;
    } else if (option == "--read-gaps") {
        line.options.profile.readsUnusedRegisters = true;
    } else if (option == "--qv7") {
        line.options.profile.qv7 = true;
    } else if (option == "-v" || option == "--verbose") {
        line.verbose = true;
    } else if (option == "-h" || option == "--help") {
        line.help = true;
    } else {
        // Tells the caller that the option does not stand alone, so that it goes on to look in the
        // value options.
        return false;
    }
    return true;
}

void applyArguments(CommandLine& line, const std::vector<std::string>& arguments,
                    std::vector<std::string>& given) {
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        std::string option = arguments[i];
        std::optional<std::string> value;
        // "--speed=9600" becomes "--speed" and "9600". The split is at the first '=', so a value
        // may itself contain one, and it applies only to options that start with two dashes.
        if (const auto equals = option.find('=');
            option.rfind("--", 0) == 0 && equals != std::string::npos) {
            value = option.substr(equals + 1);
            option.erase(equals);
        }
        // Flags are tried only when no value is attached, so "--datalog=1" goes on to the table,
        // is not found there and is reported as taking no value.
        if (!value && applyFlag(line, option)) continue;
        const auto setter = valueOptions().find(option);
        if (setter == valueOptions().end()) {
            throw BadValue(value ? option + " takes no value"
                                 : "unknown option \"" + option + "\"");
        }
        if (!value) {
            if (i + 1 >= arguments.size()) throw BadValue(option + " needs a value");
            // Steps over the value so that the loop does not read it as an option. It is taken as
            // it stands, even if it starts with a dash: "--link -v" names a path "-v".
            value = arguments[++i];
        }
        setter->second(line, *value);
        // Records the name without its "=value" part, so the later checks find it whichever form
        // was used. It is reached only if the setter accepted the value.
        given.push_back(option);
    }
}

}  // namespace

ParsedCommandLine parseCommandLine(const std::vector<std::string>& arguments) {
    CommandLine line;
    std::vector<std::string> given;  // the options that took a value
    try {
        applyArguments(line, arguments, given);
    } catch (const BadValue& bad) {
        // The first bad argument ends the parse, and its text is the only message returned.
        return {std::nullopt, bad.what()};
    }
    const auto has = [&given](const char* option) {
        return std::find(given.begin(), given.end(), option) != given.end();
    };
    // --help lifts the need for a model, but the checks below still apply to whatever else was
    // given.
    if (!has("--model") && !line.help) return {std::nullopt, "--model is required"};
    if ((has("--framing") || has("--bind")) && !line.tcpPort)
        return {std::nullopt, "--framing and --bind need --tcp"};
    if (line.tcpPort && !line.linkPath.empty())
        return {std::nullopt, "--link names a pseudo-terminal, which --tcp does not make"};
    // Modbus TCP is only the default: an explicit --framing has already set mbap, and this must
    // not override it.
    if (line.tcpPort && !has("--framing")) line.options.server.mbap = true;
    // Done after the arguments are read, so the place of --datalog among them does not matter, and
    // it covers the single device that makeBus does not touch.
    if (line.datalog) line.options.profile.model.datalog = true;
    if (has("--devices") && has("--addresses"))
        return {std::nullopt, "give --devices or --addresses, not both"};
    // Caught before makeBus, which would otherwise complain about a bus of 0 devices.
    if (line.models.size() > 1 && line.devices == 0 && line.addresses.empty())
        return {std::nullopt, "--model once per device needs --devices or --addresses"};
    if (const auto error = makeBus(line)) return {std::nullopt, *error};
    return {line, ""};
}

std::string usageSynopsis() {
    return "usage: tessaline-sim --model T054-P-QD [--serial N] [--revision N] [--address A]\n"
           "                     [--protocol rtu|ascii] [--speed BAUD] [--datalog] [--wire-time]\n"
           "                     [--devices N | --addresses LIST]\n"
           "                     [--link PATH | --tcp PORT [--framing tcp|rtu|ascii]\n"
           "                     [--bind ADDRESS]] [fault options] [-v]\n";
}

// The defaults and ranges below are plain text, so a changed limit in a setter, such as 247 for
// --devices, has to be changed here by hand.
std::string usageText() {
    return usageSynopsis() +
           "\n"
           "Simulates a T052/T054 device on a pseudo-terminal and prints the path of its\n"
           "device end on the first line (with --tcp: ADDRESS:PORT of its TCP server). It\n"
           "serves until it is stopped.\n"
           "\n"
           "  --model NAME       T052-A, T052-U, T052-P, T052-P-QD, T054-A, T054-U, T054-P,\n"
           "                     T054-P-QD, or T<code>-<letter>[-QD] for any model code\n"
           "  --serial N         serial number (default 1234567)\n"
           "  --revision N       firmware version vvvvvv (default 10203, shown 01:02:03)\n"
           "  --address A        slave address 1..247 (default 1)\n"
           "  --devices N        a bus of N devices at consecutive addresses from --address,\n"
           "                     serial numbers counting up from --serial\n"
           "  --addresses LIST   a bus of devices at these addresses, such as 1-5,9\n"
           "                     (on a bus --model is given once for all devices or once\n"
           "                     per device in address order; only the one addressed\n"
           "                     answers; fault options apply to every device)\n"
           "  --protocol P       rtu (default) or ascii\n"
           "  --speed BAUD       1200, 2400, 4800, 9600 (default), 19200 or 38400\n"
           "  --datalog          the device logs data (as the -QD suffix does)\n"
           "  --qv7              legacy QV7 device: odd widths padded after the value\n"
           "  --wire-time        send at the pace of the line, answer after the turnaround\n"
           "  --turnaround MS    time from request to reply (default 3.5 characters)\n"
           "  --adapter-latency MS\n"
           "                     replies reach the master through a USB adapter whose latency\n"
           "                     timer (started by the first character) hands them over\n"
           "  --adapter-free-running\n"
           "                     the adapter's latency timer ticks freely instead\n"
           "  --link PATH        also make PATH a symbolic link to the pseudo-terminal\n"
           "  --tcp PORT         serve over TCP instead, as behind a gateway (0: a free port);\n"
           "                     masters connect one after another\n"
           "  --framing F        with --tcp: tcp (Modbus TCP, the default), or rtu or ascii\n"
           "                     frames passed on as by a serial device server\n"
           "  --bind ADDRESS     with --tcp: the address to listen on (default 127.0.0.1)\n"
           "  --read-gaps        answer reads that span unused registers (they read as 0)\n"
           "  --log-records N    records in the INTERVAL log list (default 25; up to 65535)\n"
           "  -v                 log each request and reply on standard error\n"
           "\n"
           "Fault options (every n-th transaction, or each with a chance from 0 to 1):\n"
           "  --lose-every N, --lose-fraction F             no reply\n"
           "  --late-every N, --late-fraction F             reply --late-ms MS late (1000)\n"
           "  --corrupt-every N, --corrupt-fraction F       reply with a wrong checksum\n"
           "  --misaddress-every N, --misaddress-fraction F reply from another address\n"
           "  --extra-bytes-every N, --extra-bytes-fraction F\n"
           "                     --extra-bytes-count K bytes more in the reply (2)\n"
           "  --split-every N, --split-fraction F           reply's second half --split-ms MS\n"
           "                     after its first (100)\n"
           "  --lose-record-every N  lose the reply to every n-th data-log record read\n"
           "  --lose-records-from N, --lose-records-count K\n"
           "                     lose the replies to record reads N .. N + K - 1\n"
           "  --stop-after N     stop answering after N transactions\n"
           "  --stop-after-writes N    stop answering after N writes\n"
           "  --keep-old-value-at R    acknowledge writes to register R but keep its value\n"
           "  --refuse-read-back-at R  refuse reads of register R once it has been written\n"
           "  --seed S           seed of the chance faults (1)\n";
}

}  // namespace tessaline::sim
