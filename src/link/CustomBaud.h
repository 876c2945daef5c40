#pragma once
// Speeds without a termios constant (14400 baud) are set through the kernel's termios2
// interface, which takes any baud rate.

namespace tessaline {

// True when the speed was set; errno tells why not.
bool setCustomBaud(int fd, int baud);

}  // namespace tessaline
