#include "device/ReadRuntimeValues.h"

#include "editor/Presentation.h"
#include "forms/Label.h"

namespace tessaline::device {

std::string batteryStatusText(std::uint64_t code) {
    switch (code) {
        case 0:
            return "0 - Not determined";
        case 1:
            return "1 - Battery power normal";
        case 2:
            return "2 - Battery low power";
        default:
            return "Not available";
    }
}

bool ReadRuntimeValues(forms::TDorvelForm& form, DeviceLink& link) {
    RuntimeReading ignored;
    return ReadRuntimeValues(form, link, ignored);
}

bool ReadRuntimeValues(forms::TDorvelForm& form, DeviceLink& link, RuntimeReading& r) {
    const int flowDecimals = editor::FlowrateDecimals(form);
    const int totalDecimals = editor::TotalDecimals(form);
    if (!readRuntimeReading(link, r)) return false;
    const char separator = form.ui().decimalSeparator();
    const auto scaled = [separator](std::uint64_t value, int decimals) {
        return editor::FormatScaled(std::to_string(value), decimals, separator);
    };
    form.label("FlowrateValueLabel").setCaption(scaled(r.flowRate, flowDecimals));
    form.label("TotalValueLabel").setCaption(scaled(r.total, totalDecimals));
    form.label("AccTotalValueLabel").setCaption(scaled(r.accumulatedTotal, totalDecimals));
    form.label("lblBatteryStatus").setCaption(batteryStatusText(r.battery));
    form.label("lblErrorStatus").setCaption(std::to_string(r.errorStatus));
    return true;
}

}  // namespace tessaline::device
