/*
 * Derives all durations from the bits of one character and the baud rate, in whole microseconds.
 */
#include "sim/LineTiming.h"

#include <algorithm>

namespace tessaline::sim {

int bitsPerCharacter(const LineSettings& settings) {
    return 1 + settings.dataBits + (settings.parity == 'N' ? 0 : 1) + settings.stopBits;
}

std::chrono::microseconds characterTime(const LineSettings& settings) {
    return wireTime(settings, 1);
}

std::chrono::microseconds wireTime(const LineSettings& settings, std::size_t bytes) {
    const long long bits =
        static_cast<long long>(bitsPerCharacter(settings)) * static_cast<long long>(bytes);
    // A zero or negative baud rate counts as 1, which avoids a division by zero.
    const long long baud = std::max(settings.baud, 1);
    // Adding baud - 1 rounds up: 10 bits at 9600 baud take 1041.67 and give 1042 microseconds.
    return std::chrono::microseconds((bits * 1000000 + baud - 1) / baud);
}

std::chrono::microseconds frameSilence(const LineSettings& settings) {
    const auto threeAndHalf = characterTime(settings) * 7 / 2;
    // With 10-bit characters, 9600 baud gives 3647 microseconds, while 19200 gives 1823 and is
    // raised to 2000.
    return std::max<std::chrono::microseconds>(threeAndHalf, std::chrono::milliseconds(2));
}

bool sameLineSettings(const LineSettings& a, const LineSettings& b) {
    return a.baud == b.baud && a.dataBits == b.dataBits && a.parity == b.parity &&
           a.stopBits == b.stopBits;
}

}  // namespace tessaline::sim
