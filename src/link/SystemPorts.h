#pragma once
// The serial ports that the operating system itself names, behind ComPortTable's own
// mapping of numbers to paths. On Linux a fixed table gives COM1-32 = /dev/ttyS0-31,
// COM33-64 = /dev/ttyUSB0-31 and COM65-96 = /dev/ttyACM0-31, looked for under `root`
// (tests give a folder of their own). On Windows COMn is the port's own name; the system's
// device list tells which are there, and only for the root "/" (a test's own root hides
// the machine's ports).

#include <memory>
#include <string>

#include "link/SerialPort.h"

namespace tessaline {

// The path that opens COMn, or empty when the system gives the number none.
std::string systemPortPath(const std::string& root, int number);
// Whether COMn is there now.
bool systemPortPresent(const std::string& root, int number);
// Whether a port path mapped by the user names something that is there now.
bool systemPathPresent(const std::string& path);
// Opens a serial port of the system by its path, exclusively; nullptr with `error` set
// (the system's text) when it cannot be opened.
std::unique_ptr<SerialPort> openSystemSerialPort(const std::string& path, std::string& error);

}  // namespace tessaline
