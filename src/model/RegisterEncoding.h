#pragma once
// How a register value turns into the text a control shows, and back. Every function is
// pure: the caller supplies "today" where a date needs a fallback.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tessaline::model {

// Fixed-width decimal text, made the device's way: the decimal text of
// value + 10^digits with its first digit dropped, `digits` characters long. So 42 with
// four digits is "0042"; a value of 10^digits or more keeps only the digits after the
// first one of the sum (12345678 with seven digits gives "2345678"). digits: 1..18.
std::string fixedWidthDecimal(std::uint64_t value, int digits);

// Plain unsigned decimal digits (no sign, no blanks) to a value; nullopt when the text is
// empty, holds anything else or overflows 64 bits.
std::optional<std::uint64_t> parseDecimal(std::string_view text);

// Two-byte hhmm: 730 shows as "07:30". Digits that form no clock time (2561) show as
// "00:00", as a value that could not be read does.
std::string hhmmText(std::uint64_t value);
// "07:30" -> 730; nullopt when the text is no clock time "h:mm" or "hh:mm".
std::optional<std::uint64_t> hhmmValue(std::string_view text);

// A clock time or a date as the decimal digits the device keeps: hhmm, hhmmss, yymmdd.
std::uint64_t hhmmDigits(std::chrono::seconds time);
std::uint64_t hhmmssDigits(std::chrono::seconds time);
std::uint64_t yymmddDigits(std::chrono::year_month_day date);

// Four-byte hhmmss: 235959 shows as "23:59:59"; no clock time shows as "00:00:00".
std::string hhmmssText(std::uint64_t value);
// "13:05:09" -> 130509; nullopt when the text is no clock time.
std::optional<std::uint64_t> hhmmssValue(std::string_view text);

// Date as "yyyy-mm-dd".
std::string dateText(std::chrono::year_month_day date);
// yymmdd: 240229 shows as "2024-02-29"; digits that form no date show `today`.
std::string yymmddText(std::uint64_t value, std::chrono::year_month_day today);
// "2024-01-31" -> 240131 (the year's last two digits); nullopt when no valid date.
std::optional<std::uint64_t> yymmddValue(std::string_view text);

// Firmware version vvvvvv shown as "vv:vv:vv": 10203 -> "01:02:03".
std::string versionText(std::uint64_t value);
// "01:02:03" -> 10203; nullopt when the text is not three groups of two digits.
std::optional<std::uint64_t> versionValue(std::string_view text);

// Serial number as seven digits (12345 -> "0012345"), password as four (42 -> "0042").
std::string sevenDigitText(std::uint64_t value);
std::string fourDigitText(std::uint64_t value);

// A linearisation point is one 48-bit value: the low 24 bits hold the position
// (frequency or percentage), the high 24 bits the factor.
constexpr std::uint64_t kPointHalfMask = 0xFFFFFF;
constexpr std::uint64_t pointPosition(std::uint64_t value) { return value & kPointHalfMask; }
constexpr std::uint64_t pointFactor(std::uint64_t value) { return (value >> 24) & kPointHalfMask; }
// factor * 2^24 + position; nullopt when either half does not fit in 24 bits.
std::optional<std::uint64_t> pointValue(std::uint64_t factor, std::uint64_t position);
// The same from the two edits' texts; nullopt when either is not a plain number or too big.
std::optional<std::uint64_t> pointValue(std::string_view factorText, std::string_view positionText);

}  // namespace tessaline::model
