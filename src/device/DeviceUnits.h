#pragma once
// The units and decimals the device counts its runtime values in. A read of the whole
// configuration (or a complete write) tells them; without one, the editor may hold other
// values (the model's defaults after a read was declined), so the device's own unit
// registers are read instead: the runtime values always carry the device's units.

#include "device/DeviceLink.h"
#include "forms/TDorvelForm.h"

namespace tessaline::device {

// Reads the unit type, the total's and the flow rate's units and decimals and the flow
// rate's interval (of the shown pages) when the device's units are not known yet, and
// keeps them as the session's DeviceUnits. False when one of those reads failed (nothing
// is kept then).
bool readDeviceUnits(forms::TDorvelForm& form, DeviceLink& link);

}  // namespace tessaline::device
