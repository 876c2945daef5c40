#pragma once
// "Refresh" and "Clear Total" of the "Runtime Values" page. Both work only on the device
// that the last "Read device" read, and keep the window disabled while they talk to it.

#include "device/DeviceLink.h"
#include "forms/TDorvelForm.h"

namespace tessaline::device {

// Reads the operator values again. True when they were read and shown.
bool refreshRuntimeValues(forms::TDorvelForm& form, DeviceLink& link);

// Writes 0 to the resettable total (the accumulated total stays), after asking when pop-ups
// are on. True when it was cleared.
bool clearResettableTotal(forms::TDorvelForm& form, DeviceLink& link);

}  // namespace tessaline::device
