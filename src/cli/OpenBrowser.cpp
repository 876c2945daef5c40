#include "cli/OpenBrowser.h"

#include <cstdlib>

namespace tessaline::cli {

// The address is the server's own (digits, letters, ":/?=."), so it needs no quoting
// beyond the single quotes. The opener runs in the background and its chatter is dropped.
bool openBrowser(const std::string& address) {
    if (address.find('\'') != std::string::npos) return false;
    const std::string command = "xdg-open '" + address + "' >/dev/null 2>&1 &";
    return std::system(command.c_str()) == 0;
}

}  // namespace tessaline::cli
