#include "device/ReadRuntimeValues.h"

#include "device/DeviceRegisters.h"
#include "editor/Presentation.h"
#include "forms/Label.h"

namespace tessaline::device {

namespace {

// What the battery status shows when it could not be read.
constexpr std::uint64_t kBatteryNotRead = 3;

struct RuntimeReading {
    std::uint64_t flowRate = 0;
    std::uint64_t total = 0;
    std::uint64_t accumulatedTotal = 0;
    std::uint64_t battery = kBatteryNotRead;
    std::uint64_t errorStatus = 0;
};

bool readAll(DeviceLink& link, RuntimeReading& r) {
    if (link.read(kFlowRateRegister, kFlowRateBytes, r.flowRate) != 0) return false;
    if (link.read(kTotalRegister, kTotalBytes, r.total) != 0) return false;
    if (link.read(kAccumulatedTotalRegister, kAccumulatedTotalBytes, r.accumulatedTotal) != 0) {
        return false;
    }
    if (link.read(kBatteryStatusRegister, kBatteryStatusBytes, r.battery) != 0) {
        r.battery = kBatteryNotRead;
    }
    return link.read(kErrorStatusRegister, kErrorStatusBytes, r.errorStatus) == 0;
}

}  // namespace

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
    RuntimeReading r;
    if (!readAll(link, r)) return false;
    form.DeviceRuntimeValues =
        forms::TDorvelForm::RuntimeCounts{r.flowRate, r.total, r.accumulatedTotal};
    editor::ShowRuntimeValues(form);
    form.label("lblBatteryStatus").setCaption(batteryStatusText(r.battery));
    form.label("lblErrorStatus").setCaption(std::to_string(r.errorStatus));
    return true;
}

}  // namespace tessaline::device
