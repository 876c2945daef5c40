#pragma once
// How the texts of the settings file's "Modbus" section are read back into the link's
// settings. Pure: text in, value out; a text that does not fit gives the fallback.

#include <string>
#include <vector>

namespace tessaline::modbus {

// "COM3" gives 3: upper-cased, the first three characters dropped, the rest as a number;
// 0 when the rest is not a number.
int portNumberSetting(const std::string& text);

// The position of `text` among `items`, ignoring case; `fallback` when it is not there.
int itemIndexSetting(const std::string& text, const std::vector<std::string>& items, int fallback);

// The whole text as a decimal number (an optional sign, then digits); `fallback` for
// anything else, an empty text or a number out of the integer range included.
int numberSetting(const std::string& text, int fallback);

// "RTU" in any letter case is RTU; any other text is ASCII.
bool isRtuSetting(const std::string& text);

}  // namespace tessaline::modbus
