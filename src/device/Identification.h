#pragma once
// Connecting a device: "Connect device" identifies the device on the bus from its serial
// number, model code, variant letter and firmware version, shows the model's pages and
// normally reads its configuration at once; "Release device" forgets it again.

#include "device/DeviceLink.h"
#include "device/ReadDevice.h"
#include "forms/TDorvelForm.h"

namespace tessaline::device {

// The HOME page's "Connect device" / "Release device". `readReport`, when given, receives
// the outcome of the read that follows a successful identification.
void connectDevice(forms::TDorvelForm& form, DeviceLink& link, ReadReport* readReport = nullptr);

// Identifies the device and fills CurrentDevice; true (the window's DeviceIdentified) when
// the device is configured as a known model, in which case its configuration has been
// read or offered for reading.
bool identifyDevice(forms::TDorvelForm& form, DeviceLink& link, ReadReport* readReport = nullptr);

}  // namespace tessaline::device
