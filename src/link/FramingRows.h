#pragma once
// The functions the framing table is made of, one set per framing, defined beside the
// code they belong to (envelopes in ModbusFrame.cpp, reply ends in ReplyEnd.cpp, trace
// text in TraceDump.cpp).

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "link/Framing.h"

namespace tessaline::modbus {

Bytes rtuFrame(Bytes binary, std::uint16_t transaction);
Bytes asciiFrame(Bytes binary, std::uint16_t transaction);
Bytes mbapFrame(Bytes binary, std::uint16_t transaction);
std::optional<Bytes> openRtu(const std::uint8_t* raw, std::size_t length);
std::optional<Bytes> openAscii(const std::uint8_t* raw, std::size_t length);
std::optional<Bytes> openMbap(const std::uint8_t* raw, std::size_t length);

ReadProgress rtuProgress(const ReplyExpectation& expected, const std::uint8_t* bytes,
                         std::size_t count);
ReadProgress asciiProgress(const ReplyExpectation& expected, const std::uint8_t* bytes,
                           std::size_t count);
ReadProgress mbapProgress(const ReplyExpectation& expected, const std::uint8_t* bytes,
                          std::size_t count);

std::string dumpRtu(const std::uint8_t* bytes, std::size_t length);
std::string dumpAscii(const std::uint8_t* bytes, std::size_t length);

}  // namespace tessaline::modbus
