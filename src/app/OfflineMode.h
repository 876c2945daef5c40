#pragma once
// Offline configuration: a model chosen by hand on the HOME page, so that a configuration
// can be edited, saved and loaded without a device. The device record's serial number 0
// marks it; its revision and datalogging flag stay those of the last identified device.

#include "forms/TDorvelForm.h"

namespace tessaline::app {

// "Enter offline configuration" / "Leave offline configuration".
void OfflineButtonClick(forms::TDorvelForm& form);

}  // namespace tessaline::app
