#pragma once
// The device clock's buttons on the "Datalogging" page. They only prepare the time and
// date that the next "Write to device" sends; they do not talk to the device.

#include <cstdint>

#include "forms/TDorvelForm.h"

namespace tessaline::editor {

// "Reset time": the time picker is set to 00:00:00 for a time entered by hand, and the
// button becomes "Use local time", which puts the PC's time back (picker locked: the PC's
// time at the moment of sending goes). Either way the device clock is written with the
// next write, and only with that one.
void toggleClockSetting(forms::TDorvelForm& form);

// The clock needs no further write: it has been sent, or a read has shown the device's own
// clock in the picker. The request is dropped, the picker locked and the button offers
// "Reset time" again, so a later write does not set the clock unless asked anew.
void settleDeviceClock(forms::TDorvelForm& form);

// The device clock's value for a write at this moment, as the device's hhmmss digits: the
// picker's time, or, while the picker is locked to the PC clock, the PC's time, which the
// picker then shows.
std::uint64_t deviceClockValue(forms::TDorvelForm& form);

// "Use current date": the date picker shows the PC's date.
void useTodaysDate(forms::TDorvelForm& form);

}  // namespace tessaline::editor
