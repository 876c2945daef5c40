/*
 * Turns the outcomes of a batch into text, as an aligned table and as CSV lines. One list of
 * columns, each a heading with a function that gives the cell's text, feeds both forms, so a
 * column added there shows up in both. Both also take the devices from summaryOrder, which works
 * on a copy and leaves the caller's list as it was.
 */
#include "app/CommissionOutcome.h"

#include <algorithm>
#include <cstdio>

#include "files/ChangeJournal.h"
#include "model/RegisterEncoding.h"

namespace tessaline::app {

namespace {

constexpr const char* kLineEnd = "\r\n";

struct Column {
    const char* heading;
    std::string (*value)(const DeviceOutcome&);
};

// The sign is tested before the cast to unsigned, which would turn -1 into a huge number.
std::string serialText(const DeviceOutcome& o) {
    return o.serialNumber < 0 ? "-"
                              : model::sevenDigitText(static_cast<std::uint64_t>(o.serialNumber));
}

// Tenths of a second: 12340 ms gives "12.3".
std::string secondsText(std::chrono::milliseconds time) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(time.count()) / 1000.0);
    return text;
}

const Column kColumns[] = {
    {"Address", [](const DeviceOutcome& o) { return std::to_string(o.address); }},
    {"Serial number", serialText},
    {"Model", [](const DeviceOutcome& o) { return o.model.empty() ? std::string("-") : o.model; }},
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
        case CommissionResult::Absent:
            return "skipped (absent)";
        case CommissionResult::AlreadyDone:
            return "skipped (done before)";
        case CommissionResult::DryRun:
            return "dry run";
    }
    // Reached only by a value outside the enumeration. The switch has no default, so that a
    // compiler can warn when a new result has no text.
    return "";
}

bool commissioned(CommissionResult result) {
    return result == CommissionResult::Commissioned || result == CommissionResult::AlreadyDone;
}

std::vector<DeviceOutcome> summaryOrder(const std::vector<DeviceOutcome>& outcomes) {
    std::vector<DeviceOutcome> ordered = outcomes;
    // The stable form keeps the order inside both groups: failed, partly written, commissioned,
    // partly written becomes the two partial writes in their order, then failed, then
    // commissioned.
    std::stable_partition(ordered.begin(), ordered.end(), [](const DeviceOutcome& o) {
        return o.result == CommissionResult::PartlyWritten;
    });
    return ordered;
}

std::string summaryTable(const std::vector<DeviceOutcome>& outcomes) {
    const std::vector<DeviceOutcome> ordered = summaryOrder(outcomes);
    std::vector<std::size_t> widths;
    for (const Column& column : kColumns) {
        // Each column is as wide as its longest cell or its heading. The padding further down
        // subtracts a cell's size from this width without a check, so the width must cover the
        // heading and every row printed.
        std::size_t width = std::string(column.heading).size();
        for (const DeviceOutcome& o : ordered) width = std::max(width, column.value(o).size());
        widths.push_back(width);
    }
    const auto line = [&widths](const std::vector<std::string>& cells) {
        std::string text;
        for (std::size_t i = 0; i < cells.size(); ++i) {
            text += cells[i];
            // Pads to the column's width plus two blanks: "12" under "Address" (7 wide) gets 7 - 2
            // + 2 = 7 blanks. The last cell gets none, but when it is empty, as the reason of a
            // commissioned device is, the blanks before it are taken off below.
            if (i + 1 < cells.size()) text += std::string(widths[i] - cells[i].size() + 2, ' ');
        }
        while (!text.empty() && text.back() == ' ') text.pop_back();
        return text + "\n";
    };
    std::vector<std::string> headings;
    for (const Column& column : kColumns) headings.emplace_back(column.heading);
    std::string table = line(headings);
    for (const DeviceOutcome& o : ordered) {
        std::vector<std::string> cells;
        for (const Column& column : kColumns) cells.push_back(column.value(o));
        table += line(cells);
    }
    return table;
}

std::string summaryCsv(const std::vector<DeviceOutcome>& outcomes) {
    // Serves the heading line and the device lines alike; cellOf picks the text of a column. The
    // separator is left out only while the text is empty, which works because the first column,
    // the address, always has text.
    const auto line = [](const auto& cellOf) {
        std::string text;
        for (const Column& column : kColumns) {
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
