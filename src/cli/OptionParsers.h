#pragma once
// Option values as tessaline-cli takes them: plain decimal numbers within a range, names
// from a fixed list, and unsigned values of any size. Anything else is a usage error whose
// text names the option and the value.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "link/Framing.h"

namespace CLI {
class App;
class Option;
}  // namespace CLI

namespace tessaline::cli {

// Digits only (no sign, no base prefix, no blanks), within [low, high].
std::optional<int> parseDecimal(const std::string& text, int low, int high);

// An unsigned decimal number or a 0x hexadecimal one of any size, as bytes least
// significant first without leading zero bytes.
std::optional<std::vector<std::uint8_t>> parseUnsigned(const std::string& text);

// "rtu" or "ascii" (and "tcp" when `tcp` is set), as the options name the framings.
std::optional<modbus::Framing> parseFraming(const std::string& text, bool tcp = false);

CLI::Option* addNumber(CLI::App& command, const std::string& name, int& field, int low, int high);
// A device's serial number: a decimal number from 0 to 4294967295 (32 bits, unsigned).
CLI::Option* addSerial(CLI::App& command, const std::string& name,
                       std::optional<std::uint32_t>& field);
CLI::Option* addFramingChoice(CLI::App& command, const std::string& name, modbus::Framing& field,
                              bool tcp = false);
// Stores the index of the value in `table`.
CLI::Option* addChoice(CLI::App& command, const std::string& name, int& field,
                       std::vector<std::string> table);
CLI::Option* addText(CLI::App& command, const std::string& name, std::string& field);
CLI::Option* addSwitch(CLI::App& command, const std::string& name, bool& field);

}  // namespace tessaline::cli
