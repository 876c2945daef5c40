/*
 * Turns raw frame bytes into trace text, with dumpFrame() picking the dump function from the row
 * of the given framing. The text is only for reading: nothing here checks a frame's length or
 * checksum.
 */
#include "link/TraceDump.h"

#include "link/FramingRows.h"
#include "link/ModbusFrame.h"

namespace tessaline::modbus {

std::string dumpRtu(const std::uint8_t* bytes, std::size_t length) {
    return length == 0 ? std::string() : hexText(bytes, length) + ' ';
}

std::string dumpAscii(const std::uint8_t* bytes, std::size_t length) {
    std::string out;
    // Characters since the last ':', CR or LF; a space follows every second one. ":0103" and CR
    // give ": 01 03  \r".
    int paired = 0;
    for (std::size_t i = 0; i < length; ++i) {
        const char c = static_cast<char>(bytes[i]);
        if (c == '\r' || c == '\n') {
            out += c == '\r' ? " \\r" : " \\n";
            paired = 0;
        } else if (c == ':') {
            out += ": ";
            paired = 0;
        } else {
            out += c;
            if (++paired % 2 == 0) out += ' ';
        }
    }
    return out;
}

std::string hexText(const std::uint8_t* bytes, std::size_t length) {
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    for (std::size_t i = 0; i < length; ++i) {
        if (i > 0) out += ' ';
        // High half first: 0xA5 gives 'A', then '5'.
        out += digits[bytes[i] >> 4];
        out += digits[bytes[i] & 0x0F];
    }
    return out;
}

std::string dumpFrame(const std::uint8_t* bytes, std::size_t length, Framing framing) {
    return framingRow(framing).dump(bytes, length);
}

}  // namespace tessaline::modbus
