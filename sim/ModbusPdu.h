#pragma once
// Requests the device understands (function 3, read holding registers; function 16, write
// multiple registers; and function 6, write single register, which general-purpose Modbus
// tools use for one register) and the replies it builds, as application data units:
// address, function code, data; the envelope is FrameCodec's.

#include <cstdint>
#include <optional>

#include "sim/FrameCodec.h"

namespace tessaline::sim {

constexpr std::uint8_t kReadHoldingRegisters = 0x03;
constexpr std::uint8_t kWriteSingleRegister = 0x06;
constexpr std::uint8_t kWriteMultipleRegisters = 0x10;
constexpr std::uint8_t kExceptionFlag = 0x80;

constexpr std::uint8_t kIllegalFunction = 1;
constexpr std::uint8_t kIllegalDataAddress = 2;
constexpr std::uint8_t kIllegalDataValue = 3;

struct ModbusRequest {
    std::uint8_t address = 0;
    std::uint8_t function = 0;
    std::uint16_t start = 0;
    std::uint16_t count = 0;  // registers
    Bytes data;               // writes: the register bytes, high byte first
    // Non-zero when the request is to be refused with this exception code: an unknown
    // function, or a register count or length that does not add up.
    std::uint8_t refusal = 0;
};

// The request in a data unit; nullopt when it is too short to name address and function.
std::optional<ModbusRequest> parseRequest(const Bytes& adu);

Bytes readReply(std::uint8_t address, const Bytes& registerBytes);
// The reply to a write: function 16 echoes start and count, function 6 the whole request.
Bytes writeReply(const ModbusRequest& request);
bool isWrite(const ModbusRequest& request);
Bytes exceptionReply(std::uint8_t address, std::uint8_t function, std::uint8_t code);

}  // namespace tessaline::sim
