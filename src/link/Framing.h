#pragma once
// The framings the link speaks. Each is one row of a table that holds everything the link
// does differently for it: the envelope of a request, the opening and checksum of a reply,
// how long a good reply is on the wire, when a reply is whole, whether the line's silence
// after a frame ends it, and how the trace shows its bytes. A new framing is one more row
// (and a port scheme that reaches its line).

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "link/RegisterMapping.h"
#include "link/SerialPort.h"

namespace tessaline::modbus {

enum class Framing {
    Ascii,  // ':' + the bytes and their LRC as hex digits + CR LF
    Rtu,    // the bytes and their CRC-16, frames parted by silence on the line
    Tcp,    // Modbus TCP: an MBAP header (transaction id, protocol 0, length, unit id), no
            // checksum; a reply ends on the length its header gives
};

struct ReplyExpectation;

struct FramingRow {
    Framing framing;
    const char* name;  // "RTU", as the settings file and the status bar write it
    // `transaction` goes into the frames that carry one (Modbus TCP); the others ignore it.
    Bytes (*frame)(Bytes binary, std::uint16_t transaction);
    // The binary bytes of a received frame, checksum included; nullopt when corrupt.
    std::optional<Bytes> (*open)(const std::uint8_t* raw, std::size_t length);
    std::size_t checksumBytes;
    // Bytes (RTU, TCP) or characters (ASCII) on the wire for `binary` bytes before the checksum.
    std::size_t (*wireLength)(std::size_t binary);
    ReadProgress (*progress)(const ReplyExpectation& expected, const std::uint8_t* bytes,
                             std::size_t count);
    // The line's silence after a frame ends it (otherwise a fixed 50 ms gap does).
    bool endsBySilence;
    std::string (*dump)(const std::uint8_t* bytes, std::size_t length);
};

const FramingRow& framingRow(Framing framing);

// "RTU", "ASCII" or "TCP".
inline const char* framingName(Framing framing) { return framingRow(framing).name; }

}  // namespace tessaline::modbus
