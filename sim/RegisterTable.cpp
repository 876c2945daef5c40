/*
 * Keeps the known items in a map ordered by first register and finds the one that starts at,
 * covers or overlaps given registers. An item can span several registers, so the lookups compare
 * its last register as well as its first. The pointers handed out point into the map. Judging a
 * value is apart from the table: acceptsValue takes a number already decoded from register bytes
 * and tests it against the item's rule.
 */
#include "sim/RegisterTable.h"

#include <chrono>

#include "model/DeviceCommands.h"
#include "sim/WordLayout.h"

namespace tessaline::sim {

namespace {

unsigned lastRegister(const RegisterItem& item) {
    return item.reg + static_cast<unsigned>(registersFor(item.bytes)) - 1;
}

bool validClock(std::uint64_t hours, std::uint64_t minutes, std::uint64_t seconds) {
    return hours < 24 && minutes < 60 && seconds < 60;
}

bool validDate(std::uint64_t yymmdd) {
    using namespace std::chrono;
    // Tested before the casts, so a huge 64-bit value cannot wrap into a plausible year.
    if (yymmdd > 991231) return false;
    const year_month_day date{year(2000 + static_cast<int>(yymmdd / 10000)),
                              month(static_cast<unsigned>(yymmdd / 100 % 100)),
                              day(static_cast<unsigned>(yymmdd % 100))};
    // Knows month lengths and leap years: 240229 splits into 2024, 2 and 29 and passes, 230229
    // fails, and 0 fails for its month 0.
    return date.ok();
}

}  // namespace

void RegisterTable::add(const RegisterItem& item) {
    auto found = items_.find(item.reg);
    if (found == items_.end() || found->second.bytes < item.bytes) items_[item.reg] = item;
}

const RegisterItem* RegisterTable::startingAt(std::uint16_t reg) const {
    auto found = items_.find(reg);
    return found == items_.end() ? nullptr : &found->second;
}

const RegisterItem* RegisterTable::containing(std::uint16_t reg) const {
    // The first item that starts after `reg`; the one before it is the nearest start at or below
    // `reg`, and the last-register test rejects a gap behind it.
    auto after = items_.upper_bound(reg);
    if (after == items_.begin()) return nullptr;
    const RegisterItem& item = std::prev(after)->second;
    return reg <= lastRegister(item) ? &item : nullptr;
}

std::vector<const RegisterItem*> RegisterTable::overlapping(std::uint16_t start,
                                                            std::uint16_t count) const {
    std::vector<const RegisterItem*> found;
    // Wider than 16 bits, so start 65535 with count 1 ends at 65536 and does not wrap to 0.
    const unsigned end = static_cast<unsigned>(start) + count;  // one past the last
    for (const auto& [reg, item] : items_) {
        if (reg < end && lastRegister(item) >= start) found.push_back(&item);
    }
    return found;
}

bool acceptsValue(const RegisterItem& item, std::uint64_t value) {
    switch (item.rule) {
        case ValueRule::Any:
            return true;
        case ValueRule::Index:
            return value < item.items;
        case ValueRule::BusAddress:
            return value >= 1 && value <= 247;
        case ValueRule::ClockHhmm:
            // 2359 splits into 23 and 59 and passes; 2360 fails on its minutes.
            return validClock(value / 100, value % 100, 0);
        case ValueRule::ClockHhmmss:
            return validClock(value / 10000, value / 100 % 100, value % 100);
        case ValueRule::DateYymmdd:
            return validDate(value);
        case ValueRule::ZeroOnly:
            return value == 0;
        case ValueRule::CommandCode:
            return value == model::kRestartCommand || value == model::kFactoryResetCommand;
    }
    return false;
}

}  // namespace tessaline::sim
