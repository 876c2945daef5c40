#pragma once
// Codes written to the device's command register. The device acts on a write of one of
// these 16-bit codes; any other value is refused with exception 3.

#include <cstdint>

namespace tessaline::model {

constexpr int kCommandRegister = 25;
constexpr int kCommandBytes = 2;

constexpr std::uint16_t kRestartCommand = 0x5253;       // device restarts, silent ~1 s
constexpr std::uint16_t kFactoryResetCommand = 0x4652;  // factory values, Modbus 9600 8N1 RTU

// The codes the tool sends. They are firmware facts: a site whose devices expect others
// sets them in the settings file; the two always differ.
struct CommandCodes {
    std::uint16_t restart = kRestartCommand;
    std::uint16_t factoryReset = kFactoryResetCommand;
};

}  // namespace tessaline::model
