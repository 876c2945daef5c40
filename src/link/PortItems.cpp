/*
 * Joins a COM name and its device path into one list item and cuts it apart again at the first
 * space.
 */
#include "link/PortItems.h"

#include "link/ComPortTable.h"

namespace tessaline {

std::string portItemText(int number, const std::string& path) {
    const std::string name = ComPortTable::comName(number);
    return path.empty() ? name : name + " (" + path + ")";
}

std::string portNameOfItem(const std::string& item) { return item.substr(0, item.find(' ')); }

}  // namespace tessaline
