#pragma once
// Requests and reply pieces for tests that talk to a SimulatedDevice directly.

#include "sim/SimulatedDevice.h"

namespace tessaline::sim::test {

inline ModbusRequest readRequest(std::uint16_t start, std::uint16_t count) {
    ModbusRequest request;
    request.address = 1;
    request.function = kReadHoldingRegisters;
    request.start = start;
    request.count = count;
    return request;
}

inline ModbusRequest writeRequest(std::uint16_t start, const Bytes& registerBytes) {
    ModbusRequest request;
    request.address = 1;
    request.function = kWriteMultipleRegisters;
    request.start = start;
    request.count = static_cast<std::uint16_t>(registerBytes.size() / 2);
    request.data = registerBytes;
    return request;
}

// The exception code of a reply, 0 for a normal one.
inline std::uint8_t exceptionOf(const DeviceReply& reply) {
    return (reply.adu.at(1) & kExceptionFlag) ? reply.adu.at(2) : 0;
}

// The register bytes of a read reply.
inline Bytes dataOf(const DeviceReply& reply) {
    return Bytes(reply.adu.begin() + 3, reply.adu.end());
}

// A value of `bytes` bytes read from the device as the link reads it (padding in front).
inline std::uint64_t readValue(SimulatedDevice& device, std::uint16_t reg, int bytes) {
    const DeviceReply reply =
        device.serve(readRequest(reg, static_cast<std::uint16_t>(registersFor(bytes))));
    const Bytes data = dataOf(reply);
    return registerBytesToValue(data.data(), bytes, OddPadding::Front);
}

inline std::uint8_t writeValue(SimulatedDevice& device, std::uint16_t reg, int bytes,
                               std::uint64_t value) {
    return exceptionOf(
        device.serve(writeRequest(reg, valueToRegisterBytes(value, bytes, OddPadding::Front))));
}

}  // namespace tessaline::sim::test
