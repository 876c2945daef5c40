/*
 * Turns the argument list of a register read or write into CliOptions, a help request or a usage
 * error. Parsing takes two passes: collect() splits the arguments into names and texts, then
 * parseCliArguments() runs each text through the setter that valueOptions() holds for its name.
 * The value to write is handled last, because applyValue() checks and pads it against the byte
 * count, which may stand after it on the command line. The first problem found ends the parse; its
 * message goes back in CliParse::error with no options set.
 */
#include "cli/CliOptions.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <map>

#include "link/ComPortTable.h"
#include "link/LineTiming.h"
#include "link/ModbusFrame.h"

namespace tessaline::cli {
namespace {

// Digits of an unsigned number, decimal or with 0x hexadecimal, as bytes least
// significant first (no leading zero bytes); nullopt when it is not such a number.
std::optional<std::vector<std::uint8_t>> parseUnsigned(const std::string& text) {
    // The size test lets a bare "0x" fall through to decimal, where the x is refused as a digit.
    const bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
    const std::string digits = hex ? text.substr(2) : text;
    if (digits.empty()) return std::nullopt;
    const unsigned base = hex ? 16 : 10;
    std::vector<std::uint8_t> bytes;  // the number so far, least significant byte first
    for (char c : digits) {
        const int d = std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
                      : hex && std::isxdigit(static_cast<unsigned char>(c))
                          ? std::tolower(c) - 'a' + 10
                          : -1;
        if (d < 0) return std::nullopt;
        unsigned carry = static_cast<unsigned>(d);
        // Multiplies the number so far by the base and adds the new digit, byte by byte, so the
        // length is not bound to an integer type. For "256": 2 gives {2}, 5 gives {25}, then 25 *
        // 10 + 6 = 256 leaves byte 0 and carry 1, so the result is {0, 1}.
        for (std::uint8_t& byte : bytes) {
            const unsigned next = byte * base + carry;
            byte = static_cast<std::uint8_t>(next & 0xFF);
            carry = next >> 8;
        }
        // Appending only a nonzero carry keeps leading zeros out: "0" and "000" both give an empty
        // vector, which counts as valid and is padded in applyValue().
        if (carry != 0) bytes.push_back(static_cast<std::uint8_t>(carry));
        // Ends the work on overlong text early. --bytes goes up to 255 at most, so a number of
        // more than 300 bytes could not fit anyway.
        if (bytes.size() > 300) return std::nullopt;
    }
    return bytes;
}

// Takes plain decimal digits only, so a sign, a blank or a 0x prefix gives nullopt. The limit of
// nine characters keeps std::stoi from overflowing (at most 999999999), but also refuses a small
// number with many leading zeros.
std::optional<int> parseInt(const std::string& text, int low, int high) {
    if (text.empty() || text.size() > 9) return std::nullopt;
    if (!std::all_of(text.begin(), text.end(),
                     [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
        return std::nullopt;
    const int n = std::stoi(text);
    if (n < low || n > high) return std::nullopt;
    return n;
}

// The match is exact, including case. The position in the table is what gets stored, so reordering
// a table in valueOptions() changes the meaning of the stored index.
std::optional<int> indexIn(const std::string& text, const std::vector<std::string>& table) {
    const auto it = std::find(table.begin(), table.end(), text);
    if (it == table.end()) return std::nullopt;
    return static_cast<int>(it - table.begin());
}

using Setter = std::function<bool(CliOptions&, const std::string&)>;

// Builds a setter that writes the field only when the text is a number within low and high, both
// included; on false the field keeps its default. The captures are copies, so the setter can
// outlive this call.
Setter number(int CliOptions::*field, int low, int high) {
    return [=](CliOptions& o, const std::string& v) {
        const auto n = parseInt(v, low, high);
        if (n) o.*field = *n;
        return n.has_value();
    };
}

Setter choice(int CliOptions::*field, std::vector<std::string> table) {
    return [=](CliOptions& o, const std::string& v) {
        const auto n = indexIn(v, table);
        if (n) o.*field = *n;
        return n.has_value();
    };
}

// One setter per option that takes a value, built on the first call and shared afterwards.
// collect() uses the names to recognise options and parseCliArguments() calls the setters, so a
// new value option needs an entry here only.
const std::map<std::string, Setter>& valueOptions() {
    static const std::map<std::string, Setter> options = {
        {"--port",
         [](CliOptions& o, const std::string& v) {
             const auto n = ComPortTable::parseComName(v);
             if (n) o.port = *n;
             return n.has_value();
         }},
        {"--device",
         [](CliOptions& o, const std::string& v) {
             o.device = v;
             return !v.empty();
         }},
        {"--register", number(&CliOptions::startRegister, 0, 65535)},
        {"--bytes", number(&CliOptions::bytes, 1, 255)},
        {"--slave", number(&CliOptions::slave, 1, 255)},
        {"--protocol", choice(&CliOptions::protocol, {"ascii", "rtu"})},
        {"--speed",
         [](CliOptions& o, const std::string& v) {
             const auto baud = parseInt(v, 1, 1000000);
             // Text that is no number and a speed without an index both end as -1, so the two give
             // the same usage error.
             const int index = baud ? modbus::speedIndexOf(*baud) : -1;
             if (index >= 0) o.speedIndex = index;
             return index >= 0;
         }},
        {"--parity", choice(&CliOptions::parityIndex, {"none", "even", "odd"})},
        {"--databits", choice(&CliOptions::dataBitsIndex, {"8", "7"})},
        {"--stopbits", choice(&CliOptions::stopBitsIndex, {"1", "2"})},
        {"--tries", number(&CliOptions::tries, 1, 10)},
        {"--timeout", number(&CliOptions::responseTimeout, 1, 9999)},
        {"--rtu-timeout", number(&CliOptions::rtuTimeout, 0, 9999)},
    };
    return options;
}

// Texts as typed, not yet checked. An option given twice keeps its last text, so an invalid
// earlier one goes unnoticed.
struct RawArguments {
    std::map<std::string, std::string> values;
    std::string valueText;  // --value, applied once --bytes is known
    bool haveValue = false;
};

CliParse usageError(const std::string& error) {
    CliParse parse;
    parse.error = error;
    return parse;
}

// Splits "--name value" and "--name=value"; flags take no value.
std::optional<std::string> collect(const std::vector<std::string>& args, CliOptions& options,
                                   RawArguments& raw) {
    // Starts at 1 because args[0] is the command, which the caller has already checked.
    for (std::size_t i = 1; i < args.size(); ++i) {
        std::string name = args[i];
        std::optional<std::string> inlineValue;
        // Splits at the first '=', so the value itself may contain more of them:
        // "--device=/dev/a=b" gives the value "/dev/a=b".
        if (const auto eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
            inlineValue = name.substr(eq + 1);
            name = name.substr(0, eq);
        }
        if (name == "--qv7" || name == "--trace") {
            if (inlineValue) return "option " + name + " takes no value";
            (name == "--qv7" ? options.qv7 : options.trace) = true;
            continue;
        }
        if (name != "--value" && !valueOptions().count(name)) return "unknown option " + args[i];
        if (!inlineValue && i + 1 >= args.size()) return "option " + name + " needs a value";
        // The next argument is taken whatever it looks like: in "--device --trace" the path
        // becomes "--trace" and the flag is not set. The increment keeps the loop from reading the
        // value as an option.
        const std::string value = inlineValue ? *inlineValue : args[++i];
        if (name == "--value") {
            raw.valueText = value;
            raw.haveValue = true;
        } else {
            raw.values[name] = value;
        }
    }
    return std::nullopt;
}

// Needs options.bytes already set and in range, so it must run after the setters. For a read it
// only makes sure that no --value was given.
std::optional<std::string> applyValue(CliOptions& options, const RawArguments& raw) {
    if (!options.write) {
        if (raw.haveValue) return "read takes no --value";
        return std::nullopt;
    }
    if (!raw.haveValue) return "write needs --value";
    if (options.bytes > modbus::kMaxWriteBytes)
        return "a write carries at most " + std::to_string(modbus::kMaxWriteBytes) + " bytes";
    auto bytes = parseUnsigned(raw.valueText);
    if (!bytes) return "--value must be an unsigned decimal or 0x hexadecimal number";
    if (bytes->size() > static_cast<std::size_t>(options.bytes))
        return "--value does not fit in " + std::to_string(options.bytes) + " bytes";
    // Pads at the most significant end, as the bytes run from least significant: --bytes 4 with
    // 0x1234 gives 34 12 00 00.
    bytes->resize(static_cast<std::size_t>(options.bytes), 0);
    options.value = *bytes;
    return std::nullopt;
}

}  // namespace

CliParse parseCliArguments(const std::vector<std::string>& args) {
    // Looked for before anything else, so help wins over a missing command or faulty options.
    if (std::find(args.begin(), args.end(), "--help") != args.end() ||
        std::find(args.begin(), args.end(), "-h") != args.end()) {
        CliParse parse;
        parse.help = true;
        return parse;
    }
    if (args.empty()) return usageError("missing command (read or write)");
    if (args[0] != "read" && args[0] != "write") return usageError("unknown command " + args[0]);
    CliOptions options;
    options.write = args[0] == "write";
    RawArguments raw;
    if (auto error = collect(args, options, raw)) return usageError(*error);
    // at() cannot throw here, since collect() stores only names found in valueOptions(). The map
    // is sorted, so with several invalid values the alphabetically first option is reported, not
    // the first typed.
    for (const auto& [name, value] : raw.values)
        if (!valueOptions().at(name)(options, value))
            return usageError("invalid value for " + name + ": " + value);
    // Each count is 0 or 1, so equal counts mean that both or neither were given.
    if (raw.values.count("--port") == raw.values.count("--device"))
        return usageError("give either --port COMn or --device PATH");
    if (!raw.values.count("--register")) return usageError("missing --register");
    if (!raw.values.count("--bytes")) return usageError("missing --bytes");
    if (auto error = applyValue(options, raw)) return usageError(*error);
    CliParse parse;
    parse.options = options;
    return parse;
}

std::string cliUsage() {
    return "usage:\n"
           "  tessaline-cli read  (--port COMn | --device PATH) --register R --bytes N [options]\n"
           "  tessaline-cli write (--port COMn | --device PATH) --register R --bytes N --value V "
           "[options]\n"
           "  tessaline-cli read-config (--port COMn | --device PATH) [options] --out FILE "
           "[--format cvc|txt|csv]\n"
           "options: --slave A (default 1)        --protocol rtu|ascii (default rtu)\n"
           "         --speed BAUD (default 9600)  --parity none|even|odd (default none)\n"
           "         --databits 8|7 (default 8)   --stopbits 1|2 (default 1)\n"
           "         --tries N (default 3)        --timeout MS (response time-out, default 500)\n"
           "         --rtu-timeout MS (default 0) --qv7        --trace\n"
           "\n"
           "read prints the value as an unsigned decimal number, or for more than 8 bytes the\n"
           "bytes in hexadecimal, most significant first. write takes V in decimal or as 0x hex.\n"
           "COM1-32 are /dev/ttyS0-31, COM33-64 /dev/ttyUSB0-31, COM65-96 /dev/ttyACM0-31.\n"
           "Exit status: 0 success, 1 port not opened or call refused, 2 transaction failed,\n"
           "64 usage error. read-config --help tells its own.\n";
}

}  // namespace tessaline::cli
