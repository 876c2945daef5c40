/*
 * Parses request data units into ModbusRequest and builds the matching replies. Malformed requests
 * still come back as a request, with refusal set to the exception code, so that an exception can
 * be sent to the right address and function. Only a unit too short to hold those two gives
 * nullopt. Check refusal before using the other fields, since a refused request may have them
 * unset or out of range.
 */
#include "sim/ModbusPdu.h"

namespace tessaline::sim {

namespace {

constexpr std::uint16_t kMaxReadRegisters = 125;
constexpr std::uint16_t kMaxWriteRegisters = 123;

std::uint16_t word(const Bytes& bytes, std::size_t at) {
    return static_cast<std::uint16_t>(bytes[at] << 8 | bytes[at + 1]);
}

void parseRead(const Bytes& adu, ModbusRequest& request) {
    // Address, function, two bytes of start and two of count make exactly 6.
    if (adu.size() != 6) {
        request.refusal = kIllegalDataValue;
        return;
    }
    request.start = word(adu, 2);
    request.count = word(adu, 4);
    if (request.count == 0 || request.count > kMaxReadRegisters) {
        request.refusal = kIllegalDataValue;
    }
}

void parseWrite(const Bytes& adu, ModbusRequest& request) {
    if (adu.size() < 7) {
        request.refusal = kIllegalDataValue;
        return;
    }
    request.start = word(adu, 2);
    request.count = word(adu, 4);
    const std::size_t byteCount = adu[6];
    // Count, byte count and actual length must all agree: 2 registers need a byte count of 4 and a
    // unit of 11 bytes.
    if (request.count == 0 || request.count > kMaxWriteRegisters ||
        byteCount != 2u * request.count || adu.size() != 7 + byteCount) {
        request.refusal = kIllegalDataValue;
        return;
    }
    // Data is filled only once all checks have passed, so it holds exactly two bytes per register.
    request.data.assign(adu.begin() + 7, adu.end());
}

void parseSingleWrite(const Bytes& adu, ModbusRequest& request) {
    if (adu.size() != 6) {
        request.refusal = kIllegalDataValue;
        return;
    }
    request.start = word(adu, 2);
    // Function 6 carries no count. Setting it to 1 lets a single write be handled like a multiple
    // write of one register.
    request.count = 1;
    request.data.assign(adu.begin() + 4, adu.end());
}

void appendWord(Bytes& bytes, std::uint16_t value) {
    bytes.push_back(static_cast<std::uint8_t>(value >> 8));
    bytes.push_back(static_cast<std::uint8_t>(value & 0xFF));
}

}  // namespace

std::optional<ModbusRequest> parseRequest(const Bytes& adu) {
    if (adu.size() < 2) return std::nullopt;
    ModbusRequest request;
    request.address = adu[0];
    request.function = adu[1];
    if (request.function == kReadHoldingRegisters) {
        parseRead(adu, request);
    } else if (request.function == kWriteMultipleRegisters) {
        parseWrite(adu, request);
    } else if (request.function == kWriteSingleRegister) {
        parseSingleWrite(adu, request);
    } else {
        request.refusal = kIllegalFunction;
    }
    return request;
}

Bytes readReply(std::uint8_t address, const Bytes& registerBytes) {
    // The length must fit one byte. The largest read that parseRequest accepts is 125 registers,
    // or 250 bytes.
    Bytes adu{address, kReadHoldingRegisters, static_cast<std::uint8_t>(registerBytes.size())};
    adu.insert(adu.end(), registerBytes.begin(), registerBytes.end());
    return adu;
}

Bytes writeReply(const ModbusRequest& request) {
    Bytes adu{request.address, request.function};
    appendWord(adu, request.start);
    if (request.function == kWriteSingleRegister) {
        // For function 6 the data holds the two value bytes, which completes the echo of the
        // request.
        adu.insert(adu.end(), request.data.begin(), request.data.end());
    } else {
        appendWord(adu, request.count);
    }
    return adu;
}

bool isWrite(const ModbusRequest& request) {
    return request.function == kWriteMultipleRegisters || request.function == kWriteSingleRegister;
}

Bytes exceptionReply(std::uint8_t address, std::uint8_t function, std::uint8_t code) {
    // The flag marks the function code as refused: 0x03 becomes 0x83.
    return {address, static_cast<std::uint8_t>(function | kExceptionFlag), code};
}

}  // namespace tessaline::sim
