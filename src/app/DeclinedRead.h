#pragma once
// Declining to read a device just identified ("Connect device", "Find device") never leaves
// the model's defaults in the editor as if they were the device's. The editor's
// configuration is set aside whenever a default configuration replaces it (a device
// released, an identification starting), and given back when the read is declined and it
// was this model's: a file loaded for it, or a read of this same device. Otherwise the
// editor holds the model's defaults, each marked as not read from the device, so that "Show
// changes" and the write leave them out like any value a read could not fetch.

#include "forms/TDorvelForm.h"

namespace tessaline::app {

// Wires the window's hooks; call once the default configuration and the read's snapshot
// are connected.
void connectDeclinedRead(forms::TDorvelForm& form);

}  // namespace tessaline::app
