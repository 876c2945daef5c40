#pragma once
// The numbers of a readout, for a chart: when the readout's header line splits into named
// columns (by ';' or ',') and its records carry numbers in some of them, each such column
// becomes a series over the records' date and time (when the list has them) or over the
// record numbers. Pure: readout lines in, series out.

#include <optional>
#include <string>
#include <vector>

namespace tessaline::logreader {

struct ChartSeries {
    std::string name;
    std::vector<double> values;  // one per record
};

struct LogChartData {
    // x is the records' date and time, in milliseconds since 1970-01-01 00:00 taken as UTC
    // (the device's own clock, without a time zone); otherwise the record number.
    bool timeAxis = false;
    std::vector<double> x;
    std::vector<ChartSeries> series;  // the numeric columns, in header order
};

// Nothing when the readout has no named columns or no column holds only numbers.
std::optional<LogChartData> chartOf(const std::vector<std::string>& readoutLines);

// Parts of a chart, exposed for tests.
std::vector<std::string> splitColumns(const std::string& text, char separator);
std::optional<double> numberOf(const std::string& text);
// Milliseconds since 1970 of a date ("2024-05-01", "01.05.2024", "01/05/2024") with an
// optional time after a blank ("2024-05-01 10:15", "... 10:15:30").
std::optional<double> dateOf(const std::string& text);
// Milliseconds since midnight of "10:15" or "10:15:30".
std::optional<double> timeOf(const std::string& text);

}  // namespace tessaline::logreader
