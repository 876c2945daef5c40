/*
 * Turns option texts into typed values for the commands. Apart from the switch, each add function
 * hands addParsed a closure that parses the text, stores the result through a reference and
 * returns false to refuse it; addParsed turns that refusal into a CLI11 validation error. The
 * closures run only when the command line is parsed, so the fields they refer to must still exist
 * then. A refused number or name leaves its field unchanged.
 */
#include "cli/OptionParsers.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cctype>
#include <functional>

namespace tessaline::cli {
namespace {

// The cast matters: std::isdigit is undefined for a negative char, which a non-ASCII byte can be.
bool isDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

using Parser = std::function<bool(const std::string&)>;

// A single-valued option whose text goes through `parse`; a value it refuses is a usage
// error. Given twice, the last one counts.
CLI::Option* addParsed(CLI::App& command, const std::string& name, Parser parse) {
    // name and parse are captured by copy because the callback runs after this function has
    // returned.
    CLI::Option* option =
        command.add_option_function<std::string>(name, [name, parse](const std::string& value) {
            if (!parse(value))
                throw CLI::ValidationError("invalid value for " + name + ": " + value);
        });
    // CLI11's default policy would reject a repeated single-valued option.
    option->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    return option;
}

}  // namespace

std::optional<int> parseDecimal(const std::string& text, int low, int high) {
    // Nine digits are at most 999999999, which fits an int, so std::stoi cannot throw. Leading
    // zeros count towards the nine.
    if (text.empty() || text.size() > 9 || !std::all_of(text.begin(), text.end(), isDigit)) {
        return std::nullopt;
    }
    const int n = std::stoi(text);
    if (n < low || n > high) return std::nullopt;
    return n;
}

std::optional<std::vector<std::uint8_t>> parseUnsigned(const std::string& text) {
    // "0x" alone is too short to count as hexadecimal; it is then read as decimal and refused at
    // the x.
    const bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
    const std::string digits = hex ? text.substr(2) : text;
    if (digits.empty()) return std::nullopt;
    const unsigned base = hex ? 16 : 10;
    std::vector<std::uint8_t> bytes;  // the number so far, least significant byte first
    // Multiplies the number so far by the base and adds the digit, byte by byte. For "300": 3
    // gives {3}, 30 gives {30}, then 30 * 10 = 300 leaves 0x2C and carries 1, giving {0x2C, 0x01}.
    // Leading zeros add no byte, so "0" returns an empty vector, not a failure.
    for (char c : digits) {
        const int d = isDigit(c) ? c - '0'
                      : hex && std::isxdigit(static_cast<unsigned char>(c)) != 0
                          ? std::tolower(c) - 'a' + 10
                          : -1;
        if (d < 0) return std::nullopt;
        unsigned carry = static_cast<unsigned>(d);
        for (std::uint8_t& byte : bytes) {
            const unsigned next = byte * base + carry;
            byte = static_cast<std::uint8_t>(next & 0xFF);
            carry = next >> 8;
        }
        if (carry != 0) bytes.push_back(static_cast<std::uint8_t>(carry));
        // Numbers over 300 bytes are refused, which also bounds the work done for each digit.
        if (bytes.size() > 300) return std::nullopt;
    }
    return bytes;
}

CLI::Option* addNumber(CLI::App& command, const std::string& name, int& field, int low, int high) {
    return addParsed(command, name, [&field, low, high](const std::string& value) {
        const auto n = parseDecimal(value, low, high);
        if (n) field = *n;
        return n.has_value();
    });
}

CLI::Option* addSerial(CLI::App& command, const std::string& name,
                       std::optional<std::uint32_t>& field) {
    return addParsed(command, name, [&field](const std::string& value) {
        constexpr std::size_t kLongest = 10;  // 4294967295
        // Ten digits cannot overflow std::stoull, so the range test below sees the true value:
        // 4294967296 passes here and is refused there.
        if (value.empty() || value.size() > kLongest ||
            !std::all_of(value.begin(), value.end(), isDigit))
            return false;
        const unsigned long long n = std::stoull(value);
        if (n > UINT32_MAX) return false;
        field = static_cast<std::uint32_t>(n);
        return true;
    });
}

CLI::Option* addChoice(CLI::App& command, const std::string& name, int& field,
                       std::vector<std::string> table) {
    // The match is exact, including case, and the stored index depends on the table's order.
    return addParsed(command, name, [&field, table](const std::string& value) {
        const auto it = std::find(table.begin(), table.end(), value);
        if (it != table.end()) field = static_cast<int>(it - table.begin());
        return it != table.end();
    });
}

std::optional<modbus::Framing> parseFraming(const std::string& text, bool tcp) {
    if (tcp && text == "tcp") return modbus::Framing::Tcp;
    if (text == "rtu") return modbus::Framing::Rtu;
    if (text == "ascii") return modbus::Framing::Ascii;
    return std::nullopt;
}

CLI::Option* addFramingChoice(CLI::App& command, const std::string& name, modbus::Framing& field,
                              bool tcp) {
    return addParsed(command, name, [&field, tcp](const std::string& value) {
        const std::optional<modbus::Framing> framing = parseFraming(value, tcp);
        if (framing) field = *framing;
        return framing.has_value();
    });
}

CLI::Option* addText(CLI::App& command, const std::string& name, std::string& field) {
    return addParsed(command, name, [&field](const std::string& value) {
        // Since an empty value is a usage error, a field that started empty and still is means the
        // option was not given.
        field = value;
        return !value.empty();
    });
}

CLI::Option* addSwitch(CLI::App& command, const std::string& name, bool& field) {
    // Without disable_flag_override CLI11 would also accept a value, as in --partial=false.
    return command.add_flag(name, field)->disable_flag_override();
}

}  // namespace tessaline::cli
