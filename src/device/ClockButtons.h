#pragma once
// The device clock's buttons on the "Datalogging" page. They only prepare the time and
// date that the next "Write to device" sends; they do not talk to the device.

#include "forms/TDorvelForm.h"

namespace tessaline::device {

// "Reset time": the time picker is set to 00:00:00 for a time entered by hand, and the
// button becomes "Use local time", which puts the PC's time back (picker locked). Either
// way the device clock is written with the next write.
void btnUpdateTimeClick(forms::TDorvelForm& form);

// "Use current date": the date picker shows the PC's date.
void btnUpdateDateClick(forms::TDorvelForm& form);

}  // namespace tessaline::device
