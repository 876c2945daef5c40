/*
 * Turns readout lines into chart series in one pass without shared state. chartOf takes the column
 * names from the header line, recordsOf splits the numbered lines with the same separator, and
 * column parses one column across the records. A column is used whole or not at all, so x and each
 * series have one value per record. findTimeAxis supplies x from dates, and the record numbers
 * stand in when there are none.
 */
#include "logreader/LogChart.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "logreader/LogReadoutText.h"

namespace tessaline::logreader {

namespace {

constexpr std::size_t kNumberWidth = 7;  // "0000001;"

struct Record {
    double number = 0;
    std::vector<std::string> fields;
};

// The record lines' numbers and texts, without the "no record" line.
std::vector<Record> recordsOf(const std::vector<std::string>& lines, char separator) {
    std::vector<Record> records;
    for (const std::string& line : lines) {
        if (line.size() <= kNumberWidth || line[kNumberWidth] != ';') continue;
        const std::string digits = line.substr(0, kNumberWidth);
        // Only digits get past this check, so std::stod below cannot throw.
        if (digits.find_first_not_of("0123456789") != std::string::npos) continue;
        const std::string text = line.substr(kNumberWidth + 1);
        // A failed read leaves an empty text; kept as a record, it would disqualify every column.
        if (text == kNoRecordFound || text.empty()) continue;
        records.push_back({std::stod(digits), splitColumns(text, separator)});
    }
    return records;
}

// One cell that is missing or does not parse rejects the whole column, which keeps index k of the
// result on record k.
template <class Parse>
std::optional<std::vector<double>> column(const std::vector<Record>& records, std::size_t i,
                                          Parse parse) {
    std::vector<double> values;
    for (const Record& r : records) {
        const std::optional<double> v = i < r.fields.size() ? parse(r.fields[i]) : std::nullopt;
        if (!v) return std::nullopt;
        values.push_back(*v);
    }
    return values;
}

// Rejects days the calendar lacks, such as 30 February. dateOf calls it before daysToMs, which
// does not check.
bool validDate(int y, int m, int d) {
    using namespace std::chrono;
    return year_month_day{year(y), month(static_cast<unsigned>(m)), day(static_cast<unsigned>(d))}
        .ok();
}

// 2024-05-01 is day 19844 since 1970, which gives 1714521600000.
double daysToMs(int y, int m, int d) {
    using namespace std::chrono;
    const sys_days day{year(y) / month(static_cast<unsigned>(m)) / static_cast<unsigned>(d)};
    return static_cast<double>(day.time_since_epoch().count()) * 86400000.0;
}

// Fills the x values from a date column and, when there is one, a time column.
bool findTimeAxis(const std::vector<Record>& records, std::size_t columns, LogChartData& chart) {
    std::optional<std::vector<double>> dates, times;
    for (std::size_t i = 0; i < columns && !dates; ++i) dates = column(records, i, dateOf);
    // Times without a date make no axis; x is left empty for chartOf to fill with record numbers.
    if (!dates) return false;
    for (std::size_t i = 0; i < columns && !times; ++i) times = column(records, i, timeOf);
    chart.x = *dates;
    if (times)
        for (std::size_t k = 0; k < chart.x.size(); ++k) chart.x[k] += (*times)[k];
    return true;
}

}  // namespace

std::vector<std::string> splitColumns(const std::string& text, char separator) {
    // Starting with one field makes n separators give n + 1 fields: "a; b;" becomes "a", "b" and
    // "". A header without a separator thus has one name, which chartOf refuses.
    std::vector<std::string> fields{""};
    for (char c : text) {
        if (c == separator)
            fields.emplace_back();
        else
            fields.back() += c;
    }
    for (std::string& f : fields) {
        const auto first = f.find_first_not_of(' ');
        f = first == std::string::npos ? "" : f.substr(first, f.find_last_not_of(' ') - first + 1);
    }
    return fields;
}

std::optional<double> numberOf(const std::string& text) {
    // strtod alone would also take "inf", "nan", hexadecimal and leading blanks. The end check
    // below refuses "2024-05-01", where strtod stops after 2024, so dates do not become series.
    if (text.empty() || text.find_first_not_of("+-0123456789.eE") != std::string::npos)
        return std::nullopt;
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (end != text.c_str() + text.size()) return std::nullopt;
    return value;
}

std::optional<double> timeOf(const std::string& text) {
    int h = 0, m = 0, s = 0, used = 0;
    // For "10:15" this matches two values and leaves used at 0; the second pattern then sets it to
    // 5. Comparing used with the length refuses trailing text such as "10:15x".
    const bool withSeconds = std::sscanf(text.c_str(), "%2d:%2d:%2d%n", &h, &m, &s, &used) == 3;
    if (!withSeconds && std::sscanf(text.c_str(), "%2d:%2d%n", &h, &m, &used) != 2)
        return std::nullopt;
    if (static_cast<std::size_t>(used) != text.size() || h > 23 || m > 59 || s > 59 || h < 0 ||
        m < 0 || s < 0)
        return std::nullopt;
    // "10:15:30" gives 36930 seconds, so 36930000.
    return ((h * 60.0 + m) * 60.0 + s) * 1000.0;
}

std::optional<double> dateOf(const std::string& text) {
    const std::string date = text.substr(0, text.find(' '));
    int y = 0, m = 0, d = 0, used = 0;
    char a = 0, b = 0;
    // "01.05.2024" also fills five values here, but with only 8 characters used, so it falls
    // through to the day-first pattern. Requiring 10 characters also refuses "1.5.2024".
    if (std::sscanf(date.c_str(), "%4d%c%2d%c%2d%n", &y, &a, &m, &b, &d, &used) == 5 &&
        used == 10 && a == '-' && b == '-') {
    } else if (std::sscanf(date.c_str(), "%2d%c%2d%c%4d%n", &d, &a, &m, &b, &y, &used) == 5 &&
               used == 10 && a == b && (a == '.' || a == '/' || a == '-')) {
    } else {
        return std::nullopt;
    }
    if (static_cast<std::size_t>(used) != date.size() || !validDate(y, m, d)) return std::nullopt;
    double ms = daysToMs(y, m, d);
    if (date.size() < text.size()) {
        // Everything after the first blank must be a time: "2024-05-01 10:15" adds 36900000 to the
        // day's milliseconds.
        const std::optional<double> time = timeOf(text.substr(date.size() + 1));
        if (!time) return std::nullopt;
        ms += *time;
    }
    return ms;
}

std::optional<LogChartData> chartOf(const std::vector<std::string>& lines) {
    const std::string prefix = kHeaderPrefix;
    std::string header;
    // When several lines carry the prefix, the last one counts.
    for (const std::string& line : lines)
        if (line.rfind(prefix, 0) == 0) header = line.substr(prefix.size());
    // A semicolon anywhere in the header wins, so commas then stay inside the names and fields.
    const char separator = header.find(';') != std::string::npos ? ';' : ',';
    const std::vector<std::string> names = splitColumns(header, separator);
    if (names.size() < 2) return std::nullopt;
    const std::vector<Record> records = recordsOf(lines, separator);
    if (records.empty()) return std::nullopt;

    LogChartData chart;
    for (std::size_t i = 0; i < names.size(); ++i)
        if (auto values = column(records, i, numberOf))
            chart.series.push_back({names[i], std::move(*values)});
    if (chart.series.empty()) return std::nullopt;
    chart.timeAxis = findTimeAxis(records, names.size(), chart);
    if (!chart.timeAxis)
        for (const Record& r : records) chart.x.push_back(r.number);
    return chart;
}

}  // namespace tessaline::logreader
