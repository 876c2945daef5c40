#pragma once
// The registers a device knows: each item is a value of 1 to 8 bytes starting at a
// register, with the rule the device applies to a value written there.

#include <cstdint>
#include <map>
#include <vector>

namespace tessaline::sim {

enum class ValueRule {
    Any,          // every value of its width
    Index,        // position in a list of `items` choices
    BusAddress,   // a slave address 1..247
    ClockHhmm,    // decimal digits hhmm of a clock time
    ClockHhmmss,  // decimal digits hhmmss of a clock time
    DateYymmdd,   // decimal digits yymmdd of a date in 2000..2099
    ZeroOnly,     // a counter that can only be cleared
    CommandCode,  // one of the device command codes
};

struct RegisterItem {
    std::uint16_t reg = 0;
    int bytes = 2;
    bool writable = true;
    ValueRule rule = ValueRule::Any;
    unsigned items = 0;  // Index: the number of choices
};

class RegisterTable {
public:
    // Adds an item; when its register is already known, the wider of the two stays.
    void add(const RegisterItem& item);

    const RegisterItem* startingAt(std::uint16_t reg) const;
    const RegisterItem* containing(std::uint16_t reg) const;
    // The items that share at least one register with [start, start + count).
    std::vector<const RegisterItem*> overlapping(std::uint16_t start, std::uint16_t count) const;
    const std::map<std::uint16_t, RegisterItem>& items() const { return items_; }

private:
    std::map<std::uint16_t, RegisterItem> items_;
};

// Whether the device accepts `value` for `item`.
bool acceptsValue(const RegisterItem& item, std::uint64_t value);

}  // namespace tessaline::sim
