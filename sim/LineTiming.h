#pragma once
// Character timing on a serial line. A character is one start bit, the data bits, an
// optional parity bit and the stop bits; an RTU frame ends after 3.5 characters of silence.

#include <chrono>

#include "link/SerialPort.h"

namespace tessaline::sim {

int bitsPerCharacter(const LineSettings& settings);
std::chrono::microseconds characterTime(const LineSettings& settings);
// Time the line needs to carry `bytes` characters.
std::chrono::microseconds wireTime(const LineSettings& settings, std::size_t bytes);
// Silence that ends an RTU frame: 3.5 characters, but never less than 2 ms, since the
// operating system's timers cannot tell shorter gaps apart reliably at high speeds.
std::chrono::microseconds frameSilence(const LineSettings& settings);

// Both ends of a line must agree on all four settings for characters to arrive intact.
bool sameLineSettings(const LineSettings& a, const LineSettings& b);

}  // namespace tessaline::sim
