#include "editor/ClockButtons.h"

#include "forms/Button.h"
#include "forms/DatePicker.h"
#include "forms/TimePicker.h"
#include "model/LocalTime.h"
#include "model/RegisterEncoding.h"

namespace tessaline::editor {

namespace {

constexpr const char* kResetCaption = "Reset time";
constexpr const char* kLocalCaption = "Use local time";

}  // namespace

void toggleClockSetting(forms::TDorvelForm& form) {
    form.TimeResetRequested = true;
    forms::Button& button = form.button("btnUpdateTime");
    forms::TimePicker& picker = form.timePicker("pickTime");
    if (button.caption() == kResetCaption) {
        picker.setTime(std::chrono::seconds(0));
        picker.setEnabled(true);
        button.setCaption(kLocalCaption);
    } else {
        const std::tm local = model::localTime(form.ui().now());
        picker.setTime(std::chrono::hours(local.tm_hour) + std::chrono::minutes(local.tm_min) +
                       std::chrono::seconds(local.tm_sec));
        picker.setEnabled(false);
        button.setCaption(kResetCaption);
    }
}

void settleDeviceClock(forms::TDorvelForm& form) {
    form.TimeResetRequested = false;
    form.timePicker("pickTime").setEnabled(false);
    form.button("btnUpdateTime").setCaption(kResetCaption);
}

void useTodaysDate(forms::TDorvelForm& form) {
    form.datePicker("pickDate").setDate(model::localDate(form.ui().now()));
}

std::uint64_t deviceClockValue(forms::TDorvelForm& form) {
    forms::TimePicker& picker = form.timePicker("pickTime");
    if (picker.enabled()) return model::hhmmssDigits(picker.time());
    const std::tm now = model::localTime(form.ui().now());
    picker.setTime(std::chrono::hours(now.tm_hour) + std::chrono::minutes(now.tm_min) +
                   std::chrono::seconds(now.tm_sec));
    return model::hhmmssDigits(picker.time());
}

}  // namespace tessaline::editor
