/*
 * Builds the log text of a frame byte by byte, escaping what an ASCII frame cannot show as a
 * character.
 */
#include "sim/FrameText.h"

#include <cstdio>

namespace tessaline::sim {

std::string frameText(Framing framing, const Bytes& frame) {
    std::string text;
    for (std::uint8_t byte : frame) {
        if (framing == Framing::Ascii && byte >= 0x20 && byte < 0x7F) {
            text += static_cast<char>(byte);
        } else if (framing == Framing::Ascii && (byte == '\r' || byte == '\n')) {
            text += byte == '\r' ? "\\r" : "\\n";
        } else {
            char hex[8];
            // The longer form, such as \x1B, takes four characters and a terminator, so it fits
            // the buffer.
            std::snprintf(hex, sizeof hex, framing == Framing::Ascii ? "\\x%02X" : "%02X ", byte);
            text += hex;
        }
    }
    // Drops the space that follows the last RTU byte.
    if (framing == Framing::Rtu && !text.empty()) text.pop_back();
    return text;
}

}  // namespace tessaline::sim
