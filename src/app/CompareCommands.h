#pragma once
// The main window's compare commands: the editor against the device (read into a snapshot,
// not into the editor), against a configuration file, and against the configuration last
// read ("Show changes" of the write's confirmation). Each shows the parameters that differ
// in a window, page by page.

#include "device/DeviceLink.h"
#include "forms/TDorvelForm.h"

namespace tessaline::app {

// "Compare": reads the connected device's configuration and lists what differs from the
// editor.
void CompareButtonClick(forms::TDorvelForm& form, device::DeviceLink& link, bool changedOnly);
// "Compare with file…": lists what differs between the editor and a chosen .cvc file.
void CompareFileButtonClick(forms::TDorvelForm& form, bool changedOnly);
// "Compare files…" (offline): lists what differs between two .cvc files of the model.
void CompareFilesButtonClick(forms::TDorvelForm& form);
// The editor against the configuration last read.
void ShowChanges(forms::TDorvelForm& form, bool changedOnly);

}  // namespace tessaline::app
