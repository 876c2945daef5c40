#pragma once
// What a simulated device holds in a run of registers, read straight from it (no link, no
// transaction counted), most significant byte first.

#include <cstdint>

#include "sim/ModbusPdu.h"
#include "sim/SimulatedDevice.h"

namespace tessaline::test {

inline std::uint64_t registerValue(sim::SimulatedDevice& device, std::uint16_t reg,
                                   std::uint16_t count = 1) {
    sim::ModbusRequest read;
    read.address = device.activeSettings().address;
    read.function = 3;
    read.start = reg;
    read.count = count;
    const sim::Bytes reply = device.serve(read).adu;
    std::uint64_t value = 0;
    for (std::size_t i = 3; i < reply.size(); ++i) value = value << 8 | reply[i];
    return value;
}

}  // namespace tessaline::test
