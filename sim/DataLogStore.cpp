/*
 * Serves the data-log registers from lists held in memory. Writing the selection register picks a
 * list and puts the cursor before its first record; reads of the first-record and next-record
 * registers then move the cursor and return the text there. Reads therefore change state, and
 * their order matters. The current-record register shows the same record again without moving.
 */
#include "sim/DataLogStore.h"

#include <chrono>
#include <cstdio>

#include "model/DeviceRegisters.h"
#include "sim/ModbusPdu.h"

namespace tessaline::sim {

namespace {

// The numeric registers at the start of the area: list count, selection, record count.
constexpr std::uint16_t kNumbersEnd = model::kLogRecordCountRegister + 1;
constexpr std::uint16_t kAreaEnd = model::kLogAreaStart + 64;

Bytes textRegisters(const std::string& text, std::uint16_t count) {
    // Each register holds two bytes. "DAILY" in 3 registers gives its 5 letters and one zero;
    // longer text is cut off.
    Bytes bytes(2u * count, 0);
    for (std::size_t i = 0; i < text.size() && i < bytes.size(); ++i) {
        bytes[i] = static_cast<std::uint8_t>(text[i]);
    }
    return bytes;
}

// One record every 15 minutes from 2024-05-01 00:00 on, so that long lists keep real dates.
std::string intervalRecord(unsigned n) {
    using namespace std::chrono;
    // Record 96 is 24 hours on, so it reads 2024-05-02 00:00.
    const auto moment = sys_days{2024y / May / 1} + minutes(15) * n;
    const year_month_day day{floor<days>(moment)};
    const hh_mm_ss time{moment - floor<days>(moment)};
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u;%02ld:%02ld:00;%u;%u",
                  static_cast<int>(day.year()), static_cast<unsigned>(day.month()),
                  static_cast<unsigned>(day.day()), static_cast<long>(time.hours().count()),
                  static_cast<long>(time.minutes().count()), 10000 + 37 * n, 1200 + (n * 7) % 90);
    return text;
}

std::string dailyRecord(unsigned n) {
    char text[64];
    std::snprintf(text, sizeof text, "2024-05-%02u;%u;%u", 1 + n, 10000 + 3552 * n,
                  500000 + 3552 * n);
    return text;
}

}  // namespace

std::vector<LogList> sampleLogLists(unsigned intervalRecords) {
    LogList interval{"INTERVAL", "Date;Time;Total;Flowrate", {}};
    for (unsigned n = 0; n < intervalRecords; ++n) interval.records.push_back(intervalRecord(n));
    LogList daily{"DAILY", "Date;Total;Acc. Total", {}};
    // Seven records keep the day within 01 to 07, since dailyRecord simply adds n to the day
    // without handling the end of a month.
    for (unsigned n = 0; n < 7; ++n) daily.records.push_back(dailyRecord(n));
    LogList events{"EVENTS", "Date;Time;Event", {}};
    return {interval, daily, events};
}

DataLogStore::DataLogStore(std::vector<LogList> lists, OddPadding padding)
    : lists_(std::move(lists)), padding_(padding) {}

bool DataLogStore::inArea(std::uint16_t reg) {
    return reg >= model::kLogAreaStart && reg < kAreaEnd;
}

const LogList* DataLogStore::selectedList() const {
    // Null when there is no list at the selected index, as in a store without lists; callers then
    // answer with zeros or empty text.
    return selected_ < lists_.size() ? &lists_[selected_] : nullptr;
}

std::string DataLogStore::currentRecord() const {
    const LogList* list = selectedList();
    // The cursor is -1 before the first record and equals the record count after the last; both
    // give the no-record text.
    if (list == nullptr || cursor_ < 0 || cursor_ >= static_cast<long>(list->records.size())) {
        return model::kNoRecordText;
    }
    return list->records[static_cast<std::size_t>(cursor_)];
}

Bytes DataLogStore::numbers(std::uint16_t start, std::uint16_t count) const {
    const LogList* list = selectedList();
    Bytes bytes;
    // Counts in unsigned, so a range that ends at register 65535 does not wrap round.
    for (unsigned reg = start; reg < static_cast<unsigned>(start) + count; ++reg) {
        Bytes word{0, 0};
        if (reg == model::kLogListCountRegister) {
            word = valueToRegisterBytes(lists_.size(), 1, padding_);
        } else if (reg == model::kLogListSelectRegister) {
            word = valueToRegisterBytes(selected_, 1, padding_);
        } else if (reg == model::kLogRecordCountRegister && list) {
            word = valueToRegisterBytes(list->records.size(), 2, padding_);
        }
        bytes.insert(bytes.end(), word.begin(), word.end());
    }
    // With back padding, a one-byte number read on its own is returned as a single byte; as part
    // of a longer read it keeps its full register.
    if (padding_ == OddPadding::Back && count == 1 && start < model::kLogRecordCountRegister) {
        bytes.resize(1);
    }
    return bytes;
}

std::optional<Bytes> DataLogStore::read(std::uint16_t start, std::uint16_t count) {
    if (start + count <= kNumbersEnd) return numbers(start, count);
    const LogList* list = selectedList();
    const long records = list ? static_cast<long>(list->records.size()) : 0;
    switch (start) {
        case model::kLogListNameRegister:
            return textRegisters(list ? list->name : "", count);
        case model::kLogHeaderRegister:
            return textRegisters(list ? list->header : "", count);
        case model::kLogCurrentRecordRegister:
            return textRegisters(currentRecord(), count);
        case model::kLogFirstRecordRegister:
            // An empty list leaves the cursor at 0, which is already past its end, so the
            // no-record text is returned.
            cursor_ = records > 0 ? 0 : records;
            return textRegisters(currentRecord(), count);
        case model::kLogNextRecordRegister:
            // Moves before reading: after a selection the cursor goes from -1 to 0 and yields the
            // first record. It stops one past the last, so further reads keep giving the no-record
            // text.
            if (cursor_ < records) ++cursor_;
            return textRegisters(currentRecord(), count);
        default:
            return std::nullopt;
    }
}

std::uint8_t DataLogStore::write(std::uint16_t start, const Bytes& registerBytes) {
    if (start != model::kLogListSelectRegister || registerBytes.size() != 2) {
        return kIllegalDataAddress;
    }
    const std::uint64_t index = registerBytesToValue(registerBytes.data(), 1, padding_);
    // The index is checked before anything changes, so a refused write leaves the selection and
    // cursor as they were.
    if (!padIsZero(registerBytes.data(), 1, padding_) || index >= lists_.size()) {
        return kIllegalDataValue;
    }
    selected_ = index;
    // Rewinds even if the same list is selected again.
    cursor_ = -1;
    return 0;
}

}  // namespace tessaline::sim
