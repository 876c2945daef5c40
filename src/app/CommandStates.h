#pragma once
// Which of the main window's commands are available follows the connection state, the
// serial number of the device record: -1 no device, 0 offline configuration, any other
// value an identified device.

#include "forms/TDorvelForm.h"

namespace tessaline::app {

enum class ConnectionState { NoDevice, Identified, Offline };

ConnectionState connectionState(int serialNumber);

// Sets the captions of "Connect device" / "Release device" and of the offline button, and
// enables each command for the current state of CurrentDevice. "Port Setup" and the page
// navigation stay enabled in every state.
void UpdateCommandStates(forms::TDorvelForm& form);

}  // namespace tessaline::app
