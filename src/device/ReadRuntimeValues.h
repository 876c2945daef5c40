#pragma once
// The operator values of the "Runtime Values" page: flow rate, total, accumulated total,
// battery and error status, read from the device on demand and at the end of every read
// and write of the configuration.

#include <cstdint>
#include <string>

#include "device/DeviceLink.h"
#include "device/RuntimeReading.h"
#include "forms/TDorvelForm.h"

namespace tessaline::device {

// Reads the five values and shows them, in the device's units (read first when no read
// of the configuration has told them); false, and no value changed, when one of the
// units, flow rate, total, accumulated total or error status reads fails. A failed
// battery read only shows "Not available".
bool readRuntimeValues(forms::TDorvelForm& form, DeviceLink& link);
// The same, handing out the raw values read (left as read so far when false).
bool readRuntimeValues(forms::TDorvelForm& form, DeviceLink& link, RuntimeReading& reading);

// "0 - Not determined", "1 - Battery power normal", "2 - Battery low power", or
// "Not available" for any other code.
std::string batteryStatusText(std::uint64_t code);

}  // namespace tessaline::device
