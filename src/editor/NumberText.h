#pragma once
// How the editor reads the digits of an edit and shows a scaled integer. The device keeps
// every scaled quantity as a plain unsigned integer; the decimals are implied by another
// parameter, and the text shown puts in the locale's decimal separator.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tessaline::editor {

// The text as an unsigned decimal integer; nullopt when it is empty or holds anything but
// digits. A digit string too long for 64 bits reads as the largest value.
std::optional<std::uint64_t> readNumber(std::string_view text);
// The same with 0 for an empty or non-numeric text.
std::uint64_t numberOrZero(std::string_view text);

// `value` in decimal with `separator` before its last `decimals` digits, padded with
// leading zeros so that at least `minimumIntegerDigits` digits stand before the separator
// (5 with 3 decimals gives "0.005"). No separator when decimals is 0 or less.
std::string insertDecimalSeparator(std::uint64_t value, int decimals, char separator,
                                   int minimumIntegerDigits = 1);

}  // namespace tessaline::editor
