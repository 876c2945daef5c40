#pragma once
// The items of the port list: "COM5 (/dev/ttyS4)", the COM name with the device behind it,
// or the bare COM name when the number has no device path.

#include <string>

namespace tessaline {

std::string portItemText(int number, const std::string& path);
// The COM name an item starts with ("COM5"); the item itself when it has no path part.
std::string portNameOfItem(const std::string& item);

}  // namespace tessaline
