#pragma once
// "Restart device" and "Factory reset" of the HOME page: a command code written to the
// device's command register, a wait while the device starts again, and a new
// identification, which brings the record, the pages and the command states up to date.

#include <chrono>

#include "device/DeviceLink.h"
#include "device/PortSetup.h"
#include "device/WriteDevice.h"
#include "forms/TDorvelForm.h"
#include "model/DeviceCommands.h"

namespace tessaline::device {

// How long the device takes to start again after either command.
constexpr std::chrono::milliseconds kRestartWait{2000};

// Nothing happens when no port is chosen. True when the device took the command and was
// identified again.
bool restartDevice(forms::TDorvelForm& form, DeviceLink& link, PortSetup& port,
                   const model::CommandCodes& codes);

// Asks first when pop-ups are on (No is the default answer), and backs up the
// configuration last read as a write does, not resetting when that fails. After the reset the
// device talks at 9600 baud, 8 data bits, no parity, 1 stop bit, RTU (its slave address stays), and
// so does the link unless its settings are locked. True as for the restart.
bool resetDeviceToFactory(forms::TDorvelForm& form, DeviceLink& link, PortSetup& port,
                          const model::CommandCodes& codes, const BackupStep& backup = {});

}  // namespace tessaline::device
