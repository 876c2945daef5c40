#pragma once
// The link's traffic as a traffic monitor keeps it: the last transactions' attempts, the
// oldest dropping off once the log is full, and their texts as table cells, text lines
// and CSV lines.

#include <cstddef>
#include <deque>
#include <string>
#include <vector>

#include "link/TransactionEvent.h"

namespace tessaline::device {

class TrafficLog {
public:
    static constexpr std::size_t kCapacity = 10000;
    explicit TrafficLog(std::size_t capacity = kCapacity) : capacity_(capacity) {}

    // Adds the row; true when the oldest row dropped off to make room.
    bool add(const modbus::TransactionEvent& event);
    void clear() { rows_.clear(); }
    const std::deque<modbus::TransactionEvent>& rows() const { return rows_; }
    std::size_t capacity() const { return capacity_; }

private:
    std::size_t capacity_;
    std::deque<modbus::TransactionEvent> rows_;
};

// Anything but a success.
bool isError(const modbus::TransactionEvent& event);
// The link's result text without its "Last Result: " lead, e.g. "Response Timed Out".
std::string resultText(const modbus::TransactionEvent& event);

// The columns of a row, with their captions.
std::vector<std::string> trafficColumns();
std::vector<std::string> trafficCells(const modbus::TransactionEvent& event);
// The cells joined by TAB (the traffic lines of the command line and of text files).
std::string trafficLine(const modbus::TransactionEvent& event);
// The caption line and the rows' lines of a CSV file, ";"-separated.
std::string trafficCsvHeader();
std::string trafficCsvLine(const modbus::TransactionEvent& event);

}  // namespace tessaline::device
