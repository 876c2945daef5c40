/*
 * Converts between the packed decimal numbers the registers hold and the texts shown for them.
 * Formatting goes through fixedWidthDecimal, whose known length lets the digits be cut out by
 * position; parsing goes through parseDecimal, and clock times and dates are range-checked before
 * they are packed again. A number that forms no clock time or date becomes a fallback text, while
 * a text that cannot be parsed becomes nullopt. Nothing is stored between calls, so they may come
 * in any order.
 */
#include "model/RegisterEncoding.h"

#include <charconv>
#include <vector>

namespace tessaline::model {

std::uint64_t hhmmDigits(std::chrono::seconds time) {
    // Left-over seconds are dropped: 27000 s is 450 minutes, which gives 7 * 100 + 30 = 730. The
    // time must not be negative, since the cast is to an unsigned type, and hours are not wrapped
    // at 24.
    const auto minutes = static_cast<std::uint64_t>(time.count() / 60);
    return minutes / 60 * 100 + minutes % 60;
}

std::uint64_t hhmmssDigits(std::chrono::seconds time) {
    const auto seconds = static_cast<std::uint64_t>(time.count());
    // 47109 s gives 1305 from hhmmDigits, then 1305 * 100 + 9 = 130509.
    return hhmmDigits(time) * 100 + seconds % 60;
}

std::uint64_t yymmddDigits(std::chrono::year_month_day date) {
    // The century is lost here, so 1924 and 2024 both give 24.
    const auto year = static_cast<std::uint64_t>(static_cast<int>(date.year()) % 100);
    return year * 10000 + static_cast<unsigned>(date.month()) * 100 +
           static_cast<unsigned>(date.day());
}

namespace {

std::uint64_t powerOfTen(int digits) {
    std::uint64_t power = 1;
    for (int i = 0; i < digits; ++i) power *= 10;
    return power;
}

// Splits "aa:bb:cc" into its fields; there must be `count` fields of one or two digits.
std::optional<std::vector<unsigned>> clockFields(std::string_view text, std::size_t count) {
    std::vector<unsigned> fields;
    for (;;) {
        // In the last field no colon is found, so substr takes the rest and the loop ends below. A
        // trailing colon leaves an empty last field, which parseDecimal refuses.
        const std::size_t colon = text.find(':');
        const std::string_view field = text.substr(0, colon);
        const auto value = parseDecimal(field);
        // The length limit refuses "007" and also keeps the value below 100, so the narrowing cast
        // loses nothing.
        if (!value || field.size() > 2) return std::nullopt;
        fields.push_back(static_cast<unsigned>(*value));
        if (colon == std::string_view::npos) break;
        text.remove_prefix(colon + 1);
    }
    if (fields.size() != count) return std::nullopt;
    return fields;
}

bool isClockTime(unsigned hours, unsigned minutes, unsigned seconds) {
    return hours < 24 && minutes < 60 && seconds < 60;
}

// Two-digit field `index` of a fixed-width digit text.
unsigned digitPair(const std::string& digits, std::size_t index) {
    // The text must hold at least 2 * index + 2 digits; callers ensure it by formatting to four or
    // six first.
    return static_cast<unsigned>((digits[2 * index] - '0') * 10 + (digits[2 * index + 1] - '0'));
}

std::string twoDigits(unsigned value) { return fixedWidthDecimal(value, 2); }

}  // namespace

std::string fixedWidthDecimal(std::uint64_t value, int digits) {
    // Adding the power guarantees at least digits + 1 characters, so leading zeros appear without
    // padding and substr cannot come up short.
    const std::string text = std::to_string(value + powerOfTen(digits));
    return text.substr(1, static_cast<std::size_t>(digits));
}

std::optional<std::uint64_t> parseDecimal(std::string_view text) {
    if (text.empty()) return std::nullopt;
    std::uint64_t value = 0;
    const char* end = text.data() + text.size();
    // from_chars stops at the first character that is no digit, so "12a" parses as 12 and only the
    // comparison with end rejects it.
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc{} || ptr != end) return std::nullopt;
    return value;
}

std::string hhmmText(std::uint64_t value) {
    const std::string digits = fixedWidthDecimal(value, 4);
    const unsigned hours = digitPair(digits, 0), minutes = digitPair(digits, 1);
    // Only the last digits count for a value that is too wide: 10730 becomes 20730, then "0730",
    // and shows as "07:30".
    if (!isClockTime(hours, minutes, 0)) return "00:00";
    return twoDigits(hours) + ":" + twoDigits(minutes);
}

std::optional<std::uint64_t> hhmmValue(std::string_view text) {
    const auto fields = clockFields(text, 2);
    // clockFields has already fixed the number of fields, so both indexes exist once the optional
    // is filled.
    if (!fields || !isClockTime((*fields)[0], (*fields)[1], 0)) return std::nullopt;
    return (*fields)[0] * 100ULL + (*fields)[1];
}

std::string hhmmssText(std::uint64_t value) {
    const std::string digits = fixedWidthDecimal(value, 6);
    const unsigned hours = digitPair(digits, 0), minutes = digitPair(digits, 1),
                   seconds = digitPair(digits, 2);
    if (!isClockTime(hours, minutes, seconds)) return "00:00:00";
    return twoDigits(hours) + ":" + twoDigits(minutes) + ":" + twoDigits(seconds);
}

std::optional<std::uint64_t> hhmmssValue(std::string_view text) {
    const auto fields = clockFields(text, 3);
    if (!fields || !isClockTime((*fields)[0], (*fields)[1], (*fields)[2])) return std::nullopt;
    return (*fields)[0] * 10000ULL + (*fields)[1] * 100ULL + (*fields)[2];
}

std::string dateText(std::chrono::year_month_day date) {
    return fixedWidthDecimal(static_cast<std::uint64_t>(static_cast<int>(date.year())), 4) + "-" +
           twoDigits(static_cast<unsigned>(date.month())) + "-" +
           twoDigits(static_cast<unsigned>(date.day()));
}

std::string yymmddText(std::uint64_t value, std::chrono::year_month_day today) {
    const std::string digits = fixedWidthDecimal(value, 6);
    // year_month_day accepts impossible combinations, hence the ok() test below: 230229 and 0 both
    // end up as today. Years run from 2000 to 2099.
    const std::chrono::year_month_day date{std::chrono::year{2000 + int(digitPair(digits, 0))},
                                           std::chrono::month{digitPair(digits, 1)},
                                           std::chrono::day{digitPair(digits, 2)}};
    return dateText(date.ok() ? date : today);
}

std::optional<std::uint64_t> yymmddValue(std::string_view text) {
    // The length is tested first because it makes positions 4 and 7 valid to read.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    const auto year = parseDecimal(text.substr(0, 4));
    const auto month = parseDecimal(text.substr(5, 2));
    const auto day = parseDecimal(text.substr(8, 2));
    if (!year || !month || !day) return std::nullopt;
    const std::chrono::year_month_day date{std::chrono::year{int(*year)},
                                           std::chrono::month{unsigned(*month)},
                                           std::chrono::day{unsigned(*day)}};
    if (!date.ok()) return std::nullopt;
    return (*year % 100) * 10000 + *month * 100 + *day;
}

std::string versionText(std::uint64_t value) {
    const std::string digits = fixedWidthDecimal(value, 6);
    return digits.substr(0, 2) + ":" + digits.substr(2, 2) + ":" + digits.substr(4, 2);
}

std::optional<std::uint64_t> versionValue(std::string_view text) {
    if (text.size() != 8 || text[2] != ':' || text[5] != ':') return std::nullopt;
    std::string digits;
    // Any character that is no digit survives into the joined text and makes parseDecimal fail.
    // The groups have no upper limit, so "99:99:99" is accepted.
    for (std::size_t start : {0u, 3u, 6u}) digits += text.substr(start, 2);
    return parseDecimal(digits);
}

std::string sevenDigitText(std::uint64_t value) { return fixedWidthDecimal(value, 7); }

std::string fourDigitText(std::uint64_t value) { return fixedWidthDecimal(value, 4); }

std::optional<std::uint64_t> pointValue(std::uint64_t factor, std::uint64_t position) {
    // A position above 24 bits would spill into the factor's half. Factor 1 with position 5 packs
    // to 16777221.
    if (factor > kPointHalfMask || position > kPointHalfMask) return std::nullopt;
    return (factor << 24) | position;
}

std::optional<std::uint64_t> pointValue(std::string_view factorText,
                                        std::string_view positionText) {
    const auto factor = parseDecimal(factorText);
    const auto position = parseDecimal(positionText);
    if (!factor || !position) return std::nullopt;
    return pointValue(*factor, *position);
}

}  // namespace tessaline::model
