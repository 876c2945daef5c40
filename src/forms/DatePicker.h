#pragma once
// A date field, shown in `format` (e.g. "yyyy-MM-dd"). OnChange fires only for the user's
// changes.

#include <chrono>
#include <optional>
#include <string>

#include "forms/Control.h"

namespace tessaline::forms {

class DatePicker : public Control {
public:
    static constexpr ControlKind kKind = ControlKind::DatePicker;
    explicit DatePicker(std::string name) : Control(kKind, std::move(name)) {}

    std::chrono::year_month_day date() const { return date_; }
    // False, and nothing changes, for a date that does not exist.
    bool setDate(std::chrono::year_month_day date);
    bool userSetDate(std::chrono::year_month_day date, ControlObserver* origin = nullptr);

    const std::string& format() const { return format_; }
    void setFormat(std::string format) { format_ = std::move(format); }

    // "yyyy-mm-dd" as a date; nothing when it is not one.
    static std::optional<std::chrono::year_month_day> parse(const std::string& text);

    Event<DatePicker&> OnChange;

private:
    bool apply(std::chrono::year_month_day date, const ControlObserver* origin);

    std::chrono::year_month_day date_{std::chrono::year(2000), std::chrono::January,
                                      std::chrono::day(1)};
    std::string format_ = "yyyy-MM-dd";
};

}  // namespace tessaline::forms
