#pragma once
// The checks of an opened reply (address, exception, function, counts, length), in the
// order the link applies them. The first failing check decides the verdict.

#include <cstdint>
#include <string>

#include "link/Framing.h"
#include "link/RegisterMapping.h"

namespace tessaline::modbus {

struct ReplyVerdict {
    int result = 0;         // a LastResult code; 0 when the reply passed
    std::string trace;      // the trace piece of the failing check; empty when passed
    bool final = false;     // an exception reply: the transaction ends without a retry
    int exceptionCode = 0;  // the device's exception code when `final`
};

// `reply` is the opened reply, checksum included.
ReplyVerdict checkReadReply(const Bytes& reply, Framing framing, std::uint8_t slave, int byteCount,
                            bool qv7);
ReplyVerdict checkWriteReply(const Bytes& reply, Framing framing, std::uint8_t slave,
                             std::uint16_t startRegister, int byteCount);

// The data bytes of a read reply and how many of them the reply holds.
struct ReadData {
    const std::uint8_t* bytes = nullptr;
    std::size_t available = 0;
    int announced = 0;
};
ReadData readReplyData(const Bytes& reply, Framing framing);

}  // namespace tessaline::modbus
