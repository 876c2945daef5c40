/*
 * Turns the outcomes of a batch into text, as an aligned table and as CSV. One column list drives
 * both, so headings and cells stay in step and a new column appears in the two outputs at once.
 * Each summary first puts the devices in summary order and then runs them through that list; the
 * table pads its cells to common widths, while the CSV escapes them and joins them with
 * semicolons.
 */
#include "app/CommissionOutcome.h"

#include <algorithm>
#include <cstdio>

#include "files/ChangeJournal.h"
#include "model/RegisterEncoding.h"

namespace tessaline::app {

namespace {

constexpr const char* kLineEnd = "\r\n";

// The value is a plain function pointer, so a column's lambda must not capture anything; all it
// can use is the outcome passed in.
struct Column {
    const char* heading;
    std::string (*value)(const DeviceOutcome&);
};

const Column kColumns[] = {
    {"Address", [](const DeviceOutcome& o) { return std::to_string(o.address); }},
    {"Serial number", [](const DeviceOutcome& o) { return serialNumberText(o.serialNumber); }},
    {"Model", [](const DeviceOutcome& o) { return o.model.empty() ? std::string("-") : o.model; }},
    {"Tag number", [](const DeviceOutcome& o) { return o.tag.empty() ? std::string("-") : o.tag; }},
    {"Result", [](const DeviceOutcome& o) { return resultText(o.result); }},
    {"Parameters changed",
     [](const DeviceOutcome& o) { return std::to_string(o.parametersChanged); }},
    {"Parameters not verified",
     [](const DeviceOutcome& o) { return std::to_string(o.parametersNotVerified); }},
    {"Time (s)", [](const DeviceOutcome& o) { return secondsText(o.time); }},
    {"Reason", [](const DeviceOutcome& o) { return o.reason; }},
};

}  // namespace

std::string resultText(CommissionResult result) {
    switch (result) {
        case CommissionResult::Commissioned:
            return "commissioned";
        case CommissionResult::PartlyWritten:
            return "partly written";
        case CommissionResult::NotVerified:
            return "not verified";
        case CommissionResult::Failed:
            return "failed";
        case CommissionResult::OtherModel:
            return "skipped (other model)";
        case CommissionResult::UnknownModel:
            return "skipped (unknown model)";
        case CommissionResult::Absent:
            return "skipped (absent)";
        case CommissionResult::AlreadyDone:
            return "skipped (done before)";
        case CommissionResult::DryRun:
            return "dry run";
        case CommissionResult::PortLost:
            return "not done: the port was lost";
    }
    // Reached only by a value outside the enumeration. The switch has no default, so that a
    // compiler can warn when a new result lacks its text.
    return "";
}

bool commissioned(CommissionResult result) {
    return result == CommissionResult::Commissioned || result == CommissionResult::AlreadyDone;
}

bool unanswered(CommissionResult result) {
    return result == CommissionResult::Absent || result == CommissionResult::PortLost;
}

std::vector<DeviceOutcome> summaryOrder(const std::vector<DeviceOutcome>& outcomes) {
    std::vector<DeviceOutcome> ordered = outcomes;
    // Stable, so that both groups keep the order of the batch: failed, partly written,
    // commissioned, partly written come out as devices 2, 4, 1, 3.
    std::stable_partition(ordered.begin(), ordered.end(), [](const DeviceOutcome& o) {
        return o.result == CommissionResult::PartlyWritten;
    });
    return ordered;
}

std::vector<std::string> alignedLines(const std::vector<std::vector<std::string>>& rows) {
    std::vector<std::size_t> widths;
    for (const auto& cells : rows) {
        // Rows may differ in length: the widths grow to the longest row, and a new column starts
        // at 0.
        widths.resize(std::max(widths.size(), cells.size()), 0);
        for (std::size_t i = 0; i < cells.size(); ++i)
            widths[i] = std::max(widths[i], cells[i].size());
    }
    std::vector<std::string> lines;
    for (const auto& cells : rows) {
        std::string text;
        for (std::size_t i = 0; i < cells.size(); ++i) {
            text += cells[i];
            // The last cell of a row gets no padding. In a column 7 wide the cell "12" is followed
            // by 7 - 2 + 2 = 7 blanks, so the next column starts at offset 9.
            if (i + 1 < cells.size()) text += std::string(widths[i] - cells[i].size() + 2, ' ');
        }
        while (!text.empty() && text.back() == ' ') text.pop_back();
        lines.push_back(text);
    }
    return lines;
}

std::string secondsText(std::chrono::milliseconds time) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(time.count()) / 1000.0);
    return text;
}

std::string serialNumberText(std::int32_t serialNumber) {
    // The sign is tested before the cast, because -1 would become a huge unsigned number.
    return serialNumber < 0 ? "-" : model::sevenDigitText(static_cast<std::uint64_t>(serialNumber));
}

std::string summaryTable(const std::vector<DeviceOutcome>& outcomes) {
    // Row 0 is the heading, so that it counts towards the column widths like the device rows.
    std::vector<std::vector<std::string>> rows(1);
    for (const Column& column : kColumns) rows[0].emplace_back(column.heading);
    for (const DeviceOutcome& o : summaryOrder(outcomes)) {
        std::vector<std::string> cells;
        for (const Column& column : kColumns) cells.push_back(column.value(o));
        rows.push_back(std::move(cells));
    }
    std::string table;
    for (const std::string& line : alignedLines(rows)) table += line + "\n";
    return table;
}

std::string summaryCsv(const std::vector<DeviceOutcome>& outcomes) {
    const auto line = [](const auto& cellOf) {
        std::string text;
        for (const Column& column : kColumns) {
            // An empty text marks the first cell. This holds because the first column, the
            // address, always has digits; an empty first cell would lose its separator and shift
            // the row.
            if (!text.empty()) text += ';';
            text += files::csvField(cellOf(column));
        }
        return text + kLineEnd;
    };
    std::string csv = line([](const Column& column) { return std::string(column.heading); });
    for (const DeviceOutcome& o : summaryOrder(outcomes))
        csv += line([&o](const Column& column) { return column.value(o); });
    return csv;
}

}  // namespace tessaline::app
