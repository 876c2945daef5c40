/*
 * Reads two command codes from an INI file and accepts them only as a pair. Values are gathered in
 * a local copy that starts with the built-in codes, and it reaches the result only after every
 * check has passed. An early return thus carries the built-in codes and a message for the user.
 */
#include "app/CommandCodeSettings.h"

#include <charconv>
#include <optional>

#include "ini/IniFile.h"

namespace tessaline::app {

namespace {

// Accepts the whole text or nothing: "0x5253" gives 21075, while "0x", "12ab", "-1" and an empty
// text are refused.
std::optional<std::uint16_t> parseCode(const std::string& text) {
    std::string_view digits = text;
    int base = 10;
    if (digits.starts_with("0x") || digits.starts_with("0X")) {
        digits.remove_prefix(2);
        base = 16;
    }
    // Wider than 16 bits, so that 70000 is seen as too large instead of wrapping to 4464.
    unsigned value = 0;
    const auto [end, error] =
        std::from_chars(digits.data(), digits.data() + digits.size(), value, base);
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() ||
        value > 0xFFFF) {
        return std::nullopt;
    }
    return static_cast<std::uint16_t>(value);
}

// Ends each refusal message on a new line of its own; the numbers come from a default-constructed
// CommandCodes, so they follow any change there.
std::string builtInCodes() {
    const model::CommandCodes defaults;
    return "\r\nThe built-in codes are used: restart " + std::to_string(defaults.restart) +
           ", factory reset " + std::to_string(defaults.factoryReset) + ".";
}

}  // namespace

CommandCodeSettings ReadCommandCodes(const std::filesystem::path& settingsFile) {
    // A file that cannot be loaded counts as an empty one: the built-in codes apply and no problem
    // is reported.
    const ini::IniFile file = ini::IniFile::load(settingsFile).value_or(ini::IniFile());
    CommandCodeSettings result;
    model::CommandCodes codes;
    // Each key is paired with the field it fills in the local copy.
    for (auto [key, code] : {std::pair{kRestartCodeKey, &codes.restart},
                             std::pair{kFactoryResetCodeKey, &codes.factoryReset}}) {
        const std::optional<std::string> text = file.value(kDeviceSection, key);
        if (!text) continue;
        const std::optional<std::uint16_t> parsed = parseCode(*text);
        if (!parsed) {
            result.problem = "The settings file " + settingsFile.string() + " sets [" +
                             kDeviceSection + "] " + key + "=" + *text +
                             ", which is no command code from 0 to 65535." + builtInCodes();
            // A bad second code also discards a good first one, because result.codes has not been
            // touched yet.
            return result;
        }
        *code = *parsed;
    }
    // Also catches a file that sets just one key, to the built-in code of the other command.
    if (codes.restart == codes.factoryReset) {
        result.problem = "The settings file " + settingsFile.string() +
                         " gives the restart and the factory reset the same command code " +
                         std::to_string(codes.restart) + "." + builtInCodes();
        return result;
    }
    result.codes = codes;
    return result;
}

}  // namespace tessaline::app
