/*
 * Keeps a bounded queue of transaction events and formats them on request. The rows hold the raw
 * events; trafficCells turns one into text, and the tab and semicolon lines are both joined from
 * those same cells, so a change to a cell shows up in both outputs.
 */
#include "device/TrafficLog.h"

#include <cstdio>
#include <ctime>

#include "link/LinkTexts.h"
#include "link/TraceDump.h"
#include "model/LocalTime.h"

namespace tessaline::device {

namespace {

constexpr std::string_view kResultLead = "Last Result: ";

std::string timeText(std::chrono::system_clock::time_point time) {
    const std::tm local = model::localTime(time);
    // The broken-down local time stops at whole seconds, so the milliseconds come from the time
    // point itself; the remainder by 1000 drops the full seconds, and 7 ms prints as ".007".
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch()) % 1000;
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d.%03d", local.tm_hour, local.tm_min,
                  local.tm_sec, static_cast<int>(ms.count()));
    return text;
}

// Microseconds become milliseconds with one decimal: 12345 gives 12.345 and prints as "12.3".
std::string durationText(std::chrono::microseconds duration) {
    char text[24];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(duration.count()) / 1000.0);
    return text;
}

// RTU frames as hex bytes; ASCII frames as the characters they are, with the line end and
// any stray byte shown by name (":01030000000AF2<CR><LF>").
std::string bytesText(const std::vector<std::uint8_t>& bytes, modbus::Framing framing) {
    if (framing != modbus::Framing::Ascii) return modbus::hexText(bytes.data(), bytes.size());
    std::string text;
    for (const std::uint8_t byte : bytes) {
        if (byte == '\r') {
            text += "<CR>";
        } else if (byte == '\n') {
            // Line ends are handled before the printable range 0x20 to 0x7E; whatever is left,
            // 0x7F and above included, appears as hex in angle brackets.
            text += "<LF>";
        } else if (byte >= 0x20 && byte < 0x7F) {
            text += static_cast<char>(byte);
        } else {
            text += "<" + modbus::hexText(&byte, 1) + ">";
        }
    }
    return text;
}

std::string joined(const std::vector<std::string>& cells, const char* separator) {
    std::string line;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        // The separator goes before each cell except the first, so a line has none at its end and
        // an empty list gives an empty line.
        if (i > 0) line += separator;
        line += cells[i];
    }
    return line;
}

}  // namespace

bool TrafficLog::add(const modbus::TransactionEvent& event) {
    rows_.push_back(event);
    // The new row goes in before the size is tested. With a capacity of 3, the fourth add drops
    // the first row and returns true, leaving 3 rows.
    if (rows_.size() <= capacity_) return false;
    rows_.pop_front();
    return true;
}

bool isError(const modbus::TransactionEvent& event) { return event.result != 0; }

std::string resultText(const modbus::TransactionEvent& event) {
    std::string text = modbus::resultText(event.result, event.exceptionCode);
    // Only a lead at the very start is removed; a text without it passes unchanged.
    if (text.compare(0, kResultLead.size(), kResultLead) == 0) text.erase(0, kResultLead.size());
    return text;
}

std::vector<std::string> trafficColumns() {
    return {"Time",    "Slave",  "Function",      "Register", "Count",
            "Attempt", "Result", "Duration (ms)", "Request",  "Reply"};
}

std::vector<std::string> trafficCells(const modbus::TransactionEvent& event) {
    // The cells match trafficColumns by position alone, so both lists must be changed together and
    // in the same order.
    return {timeText(event.time),
            std::to_string(event.slave),
            std::to_string(event.function),
            std::to_string(event.startRegister),
            std::to_string(event.registerCount),
            std::to_string(event.attempt),
            resultText(event),
            durationText(event.duration),
            bytesText(event.request, event.framing),
            bytesText(event.reply, event.framing)};
}

std::string trafficLine(const modbus::TransactionEvent& event) {
    return joined(trafficCells(event), "\t");
}

std::string trafficCsvHeader() { return joined(trafficColumns(), ";"); }

std::string trafficCsvLine(const modbus::TransactionEvent& event) {
    return joined(trafficCells(event), ";");
}

}  // namespace tessaline::device
