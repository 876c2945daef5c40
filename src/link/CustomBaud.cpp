// Kept apart: the kernel's termios2 header cannot be included together with <termios.h>.
#include "link/CustomBaud.h"

#include <asm/termbits.h>
#include <sys/ioctl.h>

namespace tessaline {

bool setCustomBaud(int fd, int baud) {
    termios2 settings{};
    if (ioctl(fd, TCGETS2, &settings) != 0) return false;
    settings.c_cflag &= ~static_cast<tcflag_t>(CBAUD);
    settings.c_cflag |= BOTHER;
    settings.c_ispeed = static_cast<speed_t>(baud);
    settings.c_ospeed = static_cast<speed_t>(baud);
    return ioctl(fd, TCSETS2, &settings) == 0;
}

}  // namespace tessaline
