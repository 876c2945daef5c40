#pragma once
// The termios constant of a standard baud rate.

#include <termios.h>

namespace tessaline {

// B0 for a rate without a constant (14400 baud), which goes through setCustomBaud.
speed_t termiosSpeed(int baud);

}  // namespace tessaline
