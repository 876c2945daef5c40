#pragma once
// A time-of-day field, shown in `format` ("HH:mm" or "HH:mm:ss").
// OnChange fires only for the user's changes.

#include <chrono>
#include <optional>
#include <string>

#include "forms/Control.h"

namespace tessaline::forms {

class TimePicker : public Control {
public:
    static constexpr ControlKind kKind = ControlKind::TimePicker;
    explicit TimePicker(std::string name) : Control(kKind, std::move(name)) {}

    // Seconds since midnight, 0 to 86399.
    std::chrono::seconds time() const { return time_; }
    // False, and nothing changes, for a value outside one day.
    bool setTime(std::chrono::seconds time);
    bool userSetTime(std::chrono::seconds time, ControlObserver* origin = nullptr);

    const std::string& format() const { return format_; }
    void setFormat(std::string format) { format_ = std::move(format); }

    // "hh:mm" or "hh:mm:ss" as a time of day; nothing when it is not one.
    static std::optional<std::chrono::seconds> parse(const std::string& text);

    Event<TimePicker&> OnChange;

private:
    bool apply(std::chrono::seconds time, const ControlObserver* origin);

    std::chrono::seconds time_{0};
    std::string format_ = "HH:mm:ss";
};

}  // namespace tessaline::forms
