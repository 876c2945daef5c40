#pragma once
// The "Port Setup" dialog described as data: its controls with their captions, items,
// limits and places. The dialog's model and its Qt view are both built from this.

#include <string>
#include <vector>

#include "forms/ControlDesc.h"

namespace tessaline {

// Item 0 of the port list.
inline constexpr const char* kNoPortSelected = "<< No port selected >>";

// "1200" .. "115200", the link's speed table as text.
std::vector<std::string> speedItems();
std::vector<std::string> dataBitsItems();  // "8 bits", "7 bits"
// The port setup's line saying how replies end.
std::string replyEndText(bool byLength);
std::vector<std::string> parityItems();    // "None", "Even", "Odd"
std::vector<std::string> stopBitsItems();  // "1 bit", "2 bits"

std::vector<forms::ControlDesc> describeModConfigForm();

}  // namespace tessaline
