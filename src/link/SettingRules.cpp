/*
 * Turns setting texts into numbers, list indexes and flags; text that does not fit gives the
 * caller's fallback, or 0 for a port number.
 */
#include "link/SettingRules.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace tessaline::modbus {

namespace {

bool equalIgnoringCase(const std::string& a, const std::string& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::toupper(static_cast<unsigned char>(x)) ==
               std::toupper(static_cast<unsigned char>(y));
    });
}

}  // namespace

int portNumberSetting(const std::string& text) {
    // The three leading characters are skipped unchecked: "COM5" gives 5, "COM" gives 0.
    if (text.size() <= 3) return 0;
    return numberSetting(text.substr(3), 0);
}

int itemIndexSetting(const std::string& text, const std::vector<std::string>& items, int fallback) {
    for (std::size_t i = 0; i < items.size(); ++i)
        if (equalIgnoringCase(text, items[i])) return static_cast<int>(i);
    return fallback;
}

int numberSetting(const std::string& text, int fallback) {
    const char* first = text.data();
    const char* last = first + text.size();
    // from_chars accepts a minus but no plus, so the plus is skipped here; "+-5" must not pass as
    // -5.
    if (first != last && *first == '+') {
        ++first;
        if (first != last && *first == '-') return fallback;
    }
    int value = 0;
    const auto [end, error] = std::from_chars(first, last, value);
    // Overflow, empty text and trailing characters, as in "12a", all give the fallback.
    if (error != std::errc() || end != last || first == last) return fallback;
    return value;
}

bool isRtuSetting(const std::string& text) { return equalIgnoringCase(text, "RTU"); }

}  // namespace tessaline::modbus
