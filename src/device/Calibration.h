#pragma once
// "Set calibration value" of the "Analog Output" page: the analog output is trimmed live,
// the entered value written to the device at once, apart from "Write to device".

#include "device/DeviceLink.h"
#include "forms/TDorvelForm.h"

namespace tessaline::device {

// Tune Min (register 120) and Tune Max (register 122).
void tuneAnalogMin(forms::TDorvelForm& form, DeviceLink& link);
void tuneAnalogMax(forms::TDorvelForm& form, DeviceLink& link);

}  // namespace tessaline::device
