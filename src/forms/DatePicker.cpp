/*
 * Holds a calendar date that code and the user set through the same check in apply(), so an
 * impossible date leaves date_ as it was.
 */
#include "forms/DatePicker.h"

#include <cstdio>

namespace tessaline::forms {

bool DatePicker::setDate(std::chrono::year_month_day date) { return apply(date, nullptr); }

bool DatePicker::userSetDate(std::chrono::year_month_day date, ControlObserver* origin) {
    if (!acceptsInput() || !apply(date, origin)) return false;
    // apply() succeeds for an unchanged valid date too, so OnChange fires then as well.
    OnChange.fire(*this);
    return true;
}

std::optional<std::chrono::year_month_day> DatePicker::parse(const std::string& text) {
    int y = 0, m = 0, d = 0, used = 0;
    // %n stores the characters consumed, so trailing text fails: "2024-05-01x" gives 10 against a
    // size of 11.
    if (std::sscanf(text.c_str(), "%4d-%2d-%2d%n", &y, &m, &d, &used) != 3 ||
        static_cast<std::size_t>(used) != text.size() || m < 1 || d < 1)
        return std::nullopt;
    const std::chrono::year_month_day date{std::chrono::year(y),
                                           std::chrono::month(static_cast<unsigned>(m)),
                                           std::chrono::day(static_cast<unsigned>(d))};
    // Catches days beyond the month's end, such as 2023-02-29.
    if (!date.ok()) return std::nullopt;
    return date;
}

bool DatePicker::apply(std::chrono::year_month_day date, const ControlObserver* origin) {
    if (!date.ok()) return false;
    update(date_, date, Change::Date, origin);
    return true;
}

}  // namespace tessaline::forms
