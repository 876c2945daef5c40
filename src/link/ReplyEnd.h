#pragma once
// Ending a reply by its length. The request tells how long a good reply is: a read of n
// registers is answered by 5 + 2n bytes in RTU (address, function, byte count, data, CRC),
// a write by 8 and an exception by 5; in ASCII every byte is two hex digits between ':' and
// CR LF. A reply is whole as soon as that many bytes with a good checksum have arrived
// (a read reply may also announce its own byte count, which the checks accept).
//
// A Modbus TCP reply ends on the length its header gives; one whose transaction id or unit
// id is not the request's is discarded and the read goes on.
//
// Before that, a pause on the line does not end the reply: a USB adapter hands a reply
// over in parts, as its latency timer runs out. Once the bytes are as many as expected (or
// an ASCII frame has ended) without making a good frame, the line's silence ends the reply
// again, and the usual checks judge it.

#include <cstddef>
#include <cstdint>

#include "link/Framing.h"
#include "link/SerialPort.h"

namespace tessaline::modbus {

struct ReplyExpectation {
    Framing framing = Framing::Rtu;
    bool write = false;
    int registers = 0;              // of a read
    std::uint16_t transaction = 0;  // Modbus TCP: the request's transaction id
    std::uint8_t unit = 0;          // Modbus TCP: the request's unit id
};

// The length of a good reply that is not an exception, in bytes (RTU) or characters (ASCII).
std::size_t expectedReplyLength(const ReplyExpectation& expected);

ReadProgress replyProgress(const ReplyExpectation& expected, const std::uint8_t* bytes,
                           std::size_t count);

}  // namespace tessaline::modbus
