#pragma once
// Reading back what a write sent: every parameter that was written, and every one that a
// write of only what changed left out because the device held it, is read again, in the
// order and with the width of the configuration read, and compared with the value the
// configuration sets.
// The device may take a value and then keep its old one (a value it does not accept in
// this state), or refuse to give one back; both are found here, listed and logged.

#include "device/DeviceLink.h"
#include "device/WriteDevice.h"
#include "forms/TDorvelForm.h"

namespace tessaline::device {

// Reads back the written and held parameters of `report` and marks each written one
// Verified or NotVerified, each held one NotVerified when the device holds another value.
// Parameters that were not verified are added to the write log (its header is written
// when the log has none yet; the write's own messages are not changed by them).
void verifyWrite(forms::TDorvelForm& form, DeviceLink& link, WriteReport& report);

// The status text while `done` of `total` parameters have been read back.
std::string verifyProgressText(int done, int total);

}  // namespace tessaline::device
