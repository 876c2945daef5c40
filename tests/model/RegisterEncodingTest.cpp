/*
 * Tests the conversions between register numbers and the text shown for them, in both directions.
 * Number to text always yields something, with midnight or today's date in place of digits that
 * form no time or date. Text to number is strict and returns an empty optional for input it cannot
 * take. Fixed-width digits underlie the text forms, and a point packs two 24-bit halves into one
 * number.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "model/RegisterEncoding.h"

namespace tessaline::model {
namespace {

using namespace std::chrono;

// The result is the `digits` characters from the second on of 10^digits + value. For 12345 and 7
// the sum is 10012345, which gives 0012345. Values below 10^digits come out whole; larger ones
// lose digits without a sign of it.
TEST(RegisterEncoding, FixedWidthDecimalDropsTheFirstDigitOfTheSum) {
    struct Case {
        std::uint64_t value;
        int digits;
        const char* text;
    };
    const Case cases[] = {
        {12345, 7, "0012345"},  // serial number
        {0, 7, "0000000"},
        {9999999, 7, "9999999"},
        {10000000, 7, "0000000"},  // 20000000: the leading digit is lost
        {12345678, 7, "2345678"},
        {16777215, 7, "6777215"},  // largest three-byte serial
        {42, 4, "0042"},           // password
        {10203, 6, "010203"},      // revision
        {1000000, 6, "000000"},    // a revision of a million collides with 0
        {1010203, 6, "010203"},
        {16777215, 6, "777721"},  // sum has eight digits: six from the second on
        {52, 3, "052"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fixedWidthDecimal(c.value, c.digits), c.text) << c.value << "/" << c.digits;
    }
}

TEST(RegisterEncoding, ParseDecimalAcceptsOnlyPlainDigits) {
    EXPECT_EQ(parseDecimal("0"), 0u);
    EXPECT_EQ(parseDecimal("007"), 7u);
    EXPECT_EQ(parseDecimal("18446744073709551615"), UINT64_MAX);
    // The last entry is one more than UINT64_MAX, so overflow is refused and does not wrap to 0.
    for (const char* bad : {"", " 1", "1 ", "-1", "+1", "1.5", "abc", "18446744073709551616"}) {
        EXPECT_FALSE(parseDecimal(bad).has_value()) << '"' << bad << '"';
    }
}

TEST(RegisterEncoding, ClockTimesBothWays) {
    EXPECT_EQ(hhmmText(730), "07:30");
    EXPECT_EQ(hhmmText(0), "00:00");
    EXPECT_EQ(hhmmText(2359), "23:59");
    EXPECT_EQ(hhmmssText(235959), "23:59:59");
    EXPECT_EQ(hhmmssText(130509), "13:05:09");
    // The number is hour * 100 + minute, or hour * 10000 + minute * 100 + second with seconds. A
    // one-digit hour is accepted.
    EXPECT_EQ(hhmmValue("13:05"), 1305u);
    EXPECT_EQ(hhmmValue("7:30"), 730u);
    EXPECT_EQ(hhmmssValue("13:05:09"), 130509u);
    EXPECT_EQ(hhmmssValue("00:00:00"), 0u);
}

// The text side cannot signal an error, so 00:00 may stand for a real midnight or for unusable
// digits. The parsing side keeps the two apart.
TEST(RegisterEncoding, DigitsThatFormNoClockTimeShowMidnight) {
    EXPECT_EQ(hhmmText(2561), "00:00");   // hour 25, minute 61
    EXPECT_EQ(hhmmText(1260), "00:00");   // minute 60
    EXPECT_EQ(hhmmText(65535), "00:00");  // 75535 -> 55:35
    EXPECT_EQ(hhmmssText(240000), "00:00:00");
    EXPECT_EQ(hhmmssText(235960), "00:00:00");
    for (const char* bad : {"24:00", "12:60", "1230", "12:30:00", "", ":", "a:b", "123:00"}) {
        EXPECT_FALSE(hhmmValue(bad).has_value()) << bad;
    }
    for (const char* bad : {"12:30", "12:30:60", "12:30:00:00", "12::00"}) {
        EXPECT_FALSE(hhmmssValue(bad).has_value()) << bad;
    }
}

TEST(RegisterEncoding, DatesAndTheFallbackToToday) {
    // Today's date is passed in, which keeps the fallback results the same on any day the test
    // runs.
    const year_month_day today{year{2025}, month{6}, day{15}};
    EXPECT_EQ(yymmddText(240229, today), "2024-02-29");
    // 50101 is padded to 050101 before it is split, and 2000 is added to the year. Parsing gives
    // 50101 again, as a number keeps no leading zero.
    EXPECT_EQ(yymmddText(50101, today), "2005-01-01");
    EXPECT_EQ(yymmddText(241301, today), "2025-06-15");  // month 13
    EXPECT_EQ(yymmddText(230229, today), "2025-06-15");  // 2023 is no leap year
    EXPECT_EQ(yymmddText(0, today), "2025-06-15");       // what a failed read leaves
    EXPECT_EQ(yymmddValue("2024-01-31"), 240131u);
    EXPECT_EQ(yymmddValue("2005-01-01"), 50101u);
    for (const char* bad : {"2023-02-29", "2024-1-31", "24-01-31", "2024/01/31", "2024-13-01"}) {
        EXPECT_FALSE(yymmddValue(bad).has_value()) << bad;
    }
}

TEST(RegisterEncoding, VersionSerialAndPassword) {
    EXPECT_EQ(versionText(10203), "01:02:03");
    EXPECT_EQ(versionText(0), "00:00:00");
    EXPECT_EQ(versionValue("01:02:03"), 10203u);
    // Each part needs exactly two digits, unlike the hour of a clock time.
    EXPECT_FALSE(versionValue("1:02:03").has_value());
    EXPECT_FALSE(versionValue("01-02-03").has_value());
    EXPECT_EQ(sevenDigitText(12345), "0012345");
    EXPECT_EQ(fourDigitText(42), "0042");
    EXPECT_EQ(fourDigitText(8739), "8739");
}

TEST(RegisterEncoding, PointHalves) {
    // The factor is the upper half and the position the lower 24 bits: 10 * 16777216 + 100 =
    // 167772260.
    const std::uint64_t value = 10ULL * 16777216 + 100;
    EXPECT_EQ(pointFactor(value), 10u);
    EXPECT_EQ(pointPosition(value), 100u);
    EXPECT_EQ(pointValue(10, 100), value);
    EXPECT_EQ(pointValue(std::string_view("1000000"), std::string_view("99999")),
              1000000ULL * 16777216 + 99999);
    // Both halves full make 48 bits, the six bytes that a point occupies in the register map.
    const std::uint64_t largest = 0xFFFFFFFFFFFFULL;
    EXPECT_EQ(pointFactor(largest), 0xFFFFFFu);
    EXPECT_EQ(pointPosition(largest), 0xFFFFFFu);
    EXPECT_EQ(pointValue(0xFFFFFF, 0xFFFFFF), largest);
    // A half that does not fit would spill into the other one.
    EXPECT_FALSE(pointValue(0x1000000, 0).has_value());
    // Unchecked, this position would carry into the upper half and read back as factor 1, position
    // 0.
    EXPECT_FALSE(pointValue(0, 0x1000000).has_value());
    EXPECT_FALSE(pointValue(std::string_view(""), std::string_view("1")).has_value());
}

}  // namespace
}  // namespace tessaline::model
