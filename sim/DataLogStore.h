#pragma once
// The device's data-log lists behind the log register area: a list count, a list
// selection, and for the selected list its name, header line, record count and a record
// cursor moved by reading "first" and "next". Texts travel as 32 registers, high byte of
// the first register first, padded with zero bytes.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "sim/FrameCodec.h"
#include "sim/WordLayout.h"

namespace tessaline::sim {

struct LogList {
    std::string name;
    std::string header;
    std::vector<std::string> records;
};

// Three lists: interval records, daily records and an empty event list.
std::vector<LogList> sampleLogLists(unsigned intervalRecords = 25);

class DataLogStore {
public:
    // `padding` places the one-byte list count and selection in their registers; a legacy
    // QV7 device also answers a read of one of them with that single byte.
    DataLogStore(std::vector<LogList> lists, OddPadding padding);

    static bool inArea(std::uint16_t reg);

    // Register bytes for a read of `count` registers at `start`; nullopt when `start` is
    // no readable log register. Reading "first" or "next" moves the cursor.
    std::optional<Bytes> read(std::uint16_t start, std::uint16_t count);
    // Handles a write; returns 0 or the exception code to answer with.
    std::uint8_t write(std::uint16_t start, const Bytes& registerBytes);

private:
    const LogList* selectedList() const;
    std::string currentRecord() const;
    Bytes numbers(std::uint16_t start, std::uint16_t count) const;

    std::vector<LogList> lists_;
    OddPadding padding_;
    std::size_t selected_ = 0;
    // Index of the current record: -1 before the first, records.size() past the last.
    long cursor_ = -1;
};

}  // namespace tessaline::sim
