#pragma once
// Before an operation on the device that was read, its serial number (register 2) is read
// again, so that a device swapped on the bus since is never read, written or cleared by
// mistake.

#include <cstdint>
#include <string>

#include "device/DeviceLink.h"
#include "forms/TDorvelForm.h"

namespace tessaline::device {

enum class SerialCheck { Same, NoAnswer, Different };

// Disables the window and compares the serial number that answers with the window's
// ReadSerialNumber. Another device is reported here, in a box titled `title`; a device
// that does not answer is left to the caller to report. The window is enabled again
// unless the same device answered.
SerialCheck checkSerialNumber(forms::TDorvelForm& form, DeviceLink& link, const std::string& title);

// The serial check of "Refresh" and "Clear Total" (titled so): nothing at all happens
// before a "Read device"; a device that does not answer is reported with
// "Unable to communicate with device.". True, with the window disabled, when the device
// read last answers.
bool refreshSerialCheck(forms::TDorvelForm& form, DeviceLink& link, const std::string& title);

}  // namespace tessaline::device
