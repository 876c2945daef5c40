#pragma once
// The text form of a frame in the link's trace. RTU frames show each byte as two hex
// digits and a space. ASCII frames show their characters, a space after the ':' and after
// every pair of characters, and CR and LF as " \r" and " \n" (which restart the pairing).

#include <cstddef>
#include <cstdint>
#include <string>

#include "link/Framing.h"

namespace tessaline::modbus {

// Each byte as two hex digits, separated by spaces: "01 03 00 A5".
std::string hexText(const std::uint8_t* bytes, std::size_t length);

std::string dumpFrame(const std::uint8_t* bytes, std::size_t length, Framing framing);

}  // namespace tessaline::modbus
