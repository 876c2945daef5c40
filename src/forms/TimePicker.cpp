/*
 * Accepts times within one day, from code or user, through apply, and turns text into such a time.
 */
#include "forms/TimePicker.h"

#include <cstdio>

namespace tessaline::forms {

namespace {
constexpr std::chrono::seconds kDay = std::chrono::hours(24);
}

bool TimePicker::setTime(std::chrono::seconds time) { return apply(time, nullptr); }

bool TimePicker::userSetTime(std::chrono::seconds time, ControlObserver* origin) {
    // apply reports whether the time was in range, not whether it changed.
    if (!acceptsInput() || !apply(time, origin)) return false;
    OnChange.fire(*this);
    return true;
}

std::optional<std::chrono::seconds> TimePicker::parse(const std::string& text) {
    int h = 0, m = 0, s = 0, used = 0;
    // %n records how much was read and is not counted in fields. "12:30" gives 2 fields and used
    // 5; "12:30:" stops at the same 5 but is 6 long, so it is refused.
    const int fields = std::sscanf(text.c_str(), "%2d:%2d%n:%2d%n", &h, &m, &used, &s, &used);
    if (fields < 2 || static_cast<std::size_t>(used) != text.size()) return std::nullopt;
    if (h < 0 || h > 23 || m < 0 || m > 59 || s < 0 || s > 59) return std::nullopt;
    return std::chrono::hours(h) + std::chrono::minutes(m) + std::chrono::seconds(s);
}

bool TimePicker::apply(std::chrono::seconds time, const ControlObserver* origin) {
    if (time < std::chrono::seconds(0) || time >= kDay) return false;
    update(time_, time, Change::Time, origin);
    return true;
}

}  // namespace tessaline::forms
