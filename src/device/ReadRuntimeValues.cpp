/*
 * Reads units first, then the raw values, and touches the session's counts and the labels only
 * after both succeed, so a failure leaves the earlier reading on show.
 */
#include "device/ReadRuntimeValues.h"

#include "device/DeviceUnits.h"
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

bool readRuntimeValues(forms::TDorvelForm& form, DeviceLink& link) {
    RuntimeReading ignored;
    return readRuntimeValues(form, link, ignored);
}

bool readRuntimeValues(forms::TDorvelForm& form, DeviceLink& link, RuntimeReading& r) {
    if (!readDeviceUnits(form, link)) return false;
    if (!readRuntimeReading(link, r, &form.session().RefusedBlocks)) return false;
    // Stored before the redraw, because ShowRuntimeValues is handed only the form and not `r`.
    form.session().DeviceRuntimeValues =
        forms::TDorvelForm::RuntimeCounts{r.flowRate, r.total, r.accumulatedTotal};
    editor::ShowRuntimeValues(form);
    // Battery and error status are not among the counts kept in the session, so their labels are
    // set from `r` here.
    form.label("lblBatteryStatus").setCaption(batteryStatusText(r.battery));
    form.label("lblErrorStatus").setCaption(std::to_string(r.errorStatus));
    return true;
}

}  // namespace tessaline::device
