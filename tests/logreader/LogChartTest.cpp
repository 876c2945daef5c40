// Which columns of a readout a chart offers, and over what.

#include <gtest/gtest.h>

#include <cmath>

#include "logreader/LogChart.h"

namespace tessaline::test {
namespace {

using logreader::chartOf;
using Lines = std::vector<std::string>;

// Checks how the text of a finished readout becomes chart data, with no device or window involved.
// The readout helper frames a header and records with head and closing lines. From that text
// chartOf picks the columns to plot and the axis to plot them over, and names reduces the result
// to its series names for comparing. The last test calls the date, time and number parsers
// directly.
Lines readout(const std::string& header, const Lines& records) {
    Lines lines{"Readout of R for s/n 0012345 at 2024-05-01 10:00:00",
                "There are 2 records in this list.", std::string(71, '='), "## read;" + header};
    int n = 1;
    for (const std::string& r : records) {
        char number[16];
        std::snprintf(number, sizeof number, "%07d;", n++);
        lines.push_back(number + r);
    }
    lines.push_back(std::string(71, '='));
    lines.push_back("Total number of retries: 0");
    return lines;
}

std::vector<std::string> names(const logreader::LogChartData& chart) {
    std::vector<std::string> result;
    for (const auto& s : chart.series) result.push_back(s.name);
    return result;
}

TEST(LogChart, OffersOnlyColumnsThatHoldNumbersInEveryRecord) {
    struct Case {
        const char* what;
        std::string header;
        Lines records;
        std::vector<std::string> offered;  // empty: no chart
    };
    // A column drops out when one record has no number in it: n/a removes Total in the mixed case,
    // and the missing second field of record 2 removes B in the short one. The NO RECORD FOUND
    // line does not count as a record, or the numeric case would lose both its columns.
    const Case cases[] = {
        {"numeric",
         "Date;Time;Total;Flowrate",
         {"2024-05-01;00:00:00;10000;1200", "2024-05-01;00:15:00;10037;1207.5", "NO RECORD FOUND"},
         {"Total", "Flowrate"}},
        {"mixed", "Total;Flowrate", {"10000;1200", "n/a;1207"}, {"Flowrate"}},
        {"comma separated", "Count, Level", {"1, 20", "2, -3.5e1"}, {"Count", "Level"}},
        {"no header", "", {"1;2", "3;4"}, {}},
        {"one column", "Total", {"1", "2"}, {}},
        {"no numbers", "Date;Event", {"2024-05-01;Power on", "2024-05-02;Alarm"}, {}},
        {"empty list", "Total;Flowrate", {"NO RECORD FOUND"}, {}},
        {"short record", "A;B", {"1;2", "3"}, {"A"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto chart = chartOf(readout(c.header, c.records));
        if (c.offered.empty()) {
            EXPECT_FALSE(chart.has_value());
        } else {
            // Stops the test here, because the next line dereferences the chart.
            ASSERT_TRUE(chart.has_value());
            EXPECT_EQ(names(*chart), c.offered);
        }
    }
}

TEST(LogChart, PlotsOverDateAndTimeWhereTheListHasThem) {
    const auto withTime =
        chartOf(readout("Date;Time;Total", {"2024-05-01;00:15:00;1", "01.05.2024;10:00;2"}));
    ASSERT_TRUE(withTime.has_value());
    EXPECT_TRUE(withTime->timeAxis);
    const double may1 = 1714521600000.0;  // 2024-05-01 00:00 UTC
    // Both date formats, and times with and without seconds, land on one scale of milliseconds
    // since 1970: 00:15 adds 900000 to midnight, 10:00 adds 36000000.
    EXPECT_EQ(withTime->x, (std::vector<double>{may1 + 15 * 60000.0, may1 + 10 * 3600000.0}));

    const auto dateOnly = chartOf(readout("Day,Total", {"2024-05-02,3", "2024-05-03,4"}));
    ASSERT_TRUE(dateOnly.has_value());
    EXPECT_EQ(dateOnly->x[1] - dateOnly->x[0], 86400000.0);

    const auto numbered = chartOf(readout("Total;Flowrate", {"1;2", "3;4", "5;6"}));
    ASSERT_TRUE(numbered.has_value());
    EXPECT_FALSE(numbered->timeAxis);
    // With no date column the records are plotted over their numbers.
    EXPECT_EQ(numbered->x, (std::vector<double>{1, 2, 3}));
    EXPECT_EQ(numbered->series[1].values, (std::vector<double>{2, 4, 6}));
}

// A valid beginning is not enough: a day the month lacks, mixed separators, trailing letters or a
// fourth time part are refused, while a date followed by a time passes.
TEST(LogChart, DatesAndTimesAreCheckedStrictly) {
    EXPECT_FALSE(logreader::dateOf("2024-02-30"));
    EXPECT_FALSE(logreader::dateOf("2024-05-01x"));
    EXPECT_FALSE(logreader::dateOf("01.05-2024"));
    EXPECT_TRUE(logreader::dateOf("2024-05-01 10:15:30"));
    EXPECT_FALSE(logreader::timeOf("24:00"));
    EXPECT_FALSE(logreader::timeOf("10:15:30:00"));
    EXPECT_FALSE(logreader::numberOf("12a"));
    EXPECT_FALSE(logreader::numberOf(""));
}

}  // namespace
}  // namespace tessaline::test
