/*
 * Compares a reply with what the request asked for, field by field in wire order, and returns at
 * the first mismatch. A mismatch gives a verdict that is not final, an exception reply one that
 * is. readReplyData() checks nothing itself; it locates the data bytes in the form
 * storeReadValue() takes.
 */
#include "link/ReplyCheck.h"

#include "link/ModbusFrame.h"

namespace tessaline::modbus {
namespace {

// A byte the reply is too short to hold reads as 0; the length check then rejects it.
int at(const Bytes& reply, std::size_t index) { return index < reply.size() ? reply[index] : 0; }

std::size_t checksumLength(Framing framing) { return framingRow(framing).checksumBytes; }

ReplyVerdict fail(int result, const char* trace) { return {result, trace, false, 0}; }

}  // namespace

ReplyVerdict checkReadReply(const Bytes& reply, Framing framing, std::uint8_t slave, int byteCount,
                            bool qv7) {
    if (at(reply, 0) != slave) return fail(6, "\r\nAddress Error");
    // Tested before the function code, since 0x83 would otherwise count as a function error and
    // lose its exception code.
    if (at(reply, 1) == 0x83) return {8, "\r\nError", true, at(reply, 2)};
    if (at(reply, 1) != 0x03) return fail(9, "\r\nFunction Error");
    const int count = at(reply, 2);
    // An odd value may come with its pad byte: for byteCount 3, both 3 and 4 pass.
    if (!qv7 && count != byteCount && count != byteCount + 1)
        return fail(11, "\r\nNumber of Bytes Error");
    const std::size_t expected = static_cast<std::size_t>(count) + 3 + checksumLength(framing);
    if (!qv7 && reply.size() != expected) return fail(12, "\r\nWrong Length");
    return {};
}

ReplyVerdict checkWriteReply(const Bytes& reply, Framing framing, std::uint8_t slave,
                             std::uint16_t startRegister, int byteCount) {
    if (at(reply, 0) != slave) return fail(6, "\r\nAddress Error");
    if (at(reply, 1) == 0x90) return {7, "\r\nError", true, at(reply, 2)};
    if (at(reply, 1) != 0x10) return fail(9, "\r\nFunction Error");
    if (at(reply, 2) != (startRegister >> 8) || at(reply, 3) != (startRegister & 0xFF))
        return fail(10, "\rVariable Number Error");
    // The echoed count is in registers, high byte first: 5 value bytes give 0 and 3.
    if (at(reply, 4) != 0 || at(reply, 5) != registerCount(byteCount))
        return fail(11, "\r\nNumber of Bytes Error");
    if (reply.size() != 6 + checksumLength(framing)) return fail(12, "\r\nWrong Length");
    return {};
}

ReadData readReplyData(const Bytes& reply, Framing framing) {
    const std::size_t overhead = 3 + checksumLength(framing);
    // The comparison keeps the unsigned subtraction from wrapping on a reply shorter than its
    // overhead.
    const std::size_t available = reply.size() > overhead ? reply.size() - overhead : 0;
    return {reply.size() > 3 ? reply.data() + 3 : nullptr, available, at(reply, 2)};
}

}  // namespace tessaline::modbus
