#pragma once
// Asks the desktop to open an address in the user's browser. False when it could not be
// asked (no desktop, no browser); the caller then only prints the address.

#include <string>

namespace tessaline::cli {

bool openBrowser(const std::string& address);

}  // namespace tessaline::cli
