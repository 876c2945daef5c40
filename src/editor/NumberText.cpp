/*
 * Converts between digit strings and integers without floating point, so scaled values are shown
 * exactly.
 */
#include "editor/NumberText.h"

#include <algorithm>
#include <limits>

namespace tessaline::editor {

std::optional<std::uint64_t> readNumber(std::string_view text) {
    if (text.empty()) return std::nullopt;
    constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();
    std::uint64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        const auto digit = static_cast<std::uint64_t>(c - '0');
        // Tests for overflow before multiplying, as unsigned arithmetic would wrap silently. Once
        // at kMax the value stays there, yet the loop goes on, so a later non-digit still gives
        // nullopt.
        value = value > (kMax - digit) / 10 ? kMax : value * 10 + digit;
    }
    return value;
}

std::uint64_t numberOrZero(std::string_view text) { return readNumber(text).value_or(0); }

std::string insertDecimalSeparator(std::uint64_t value, int decimals, char separator,
                                   int minimumIntegerDigits) {
    std::string digits = std::to_string(value);
    if (decimals <= 0) return digits;
    // For 5 with 3 decimals the width is 4: "0005" becomes "0.005".
    const auto width = static_cast<std::size_t>(decimals + std::max(minimumIntegerDigits, 1));
    if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
    digits.insert(digits.size() - static_cast<std::size_t>(decimals), 1, separator);
    return digits;
}

}  // namespace tessaline::editor
