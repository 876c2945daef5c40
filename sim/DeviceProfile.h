#pragma once
// What a simulated device is: its identity, its Modbus settings at power-up and whether it
// behaves like a legacy QV7 device.

#include <cstdint>
#include <optional>
#include <string>

#include "link/SerialPort.h"
#include "sim/FrameCodec.h"

namespace tessaline::sim {

struct ModelName {
    unsigned code = 54;   // 52 = T052, 54 = T054, 18 = a device with an invalid serial number
    char variant = 'P';   // 'A', 'U' or 'P'
    bool datalog = true;  // the "-QD" suffix: the device logs data
};

// "T" + model code + "-" + variant letter, optionally "-QD": every catalogue name
// ("T052-A" ... "T054-P-QD") and names with other model codes such as "T018-P".
std::optional<ModelName> parseModelName(const std::string& name);

// The name composed back, the model code as three digits at the least: {54,'P',true}
// gives "T054-P-QD".
std::string modelNameText(const ModelName& model);

struct DeviceProfile {
    ModelName model;
    std::uint32_t serialNumber = 1234567;
    std::uint32_t firmwareVersion = 10203;  // digits vvvvvv, shown as 01:02:03
    std::uint8_t address = 1;
    Framing framing = Framing::Rtu;
    LineSettings line;  // speed, data bits and parity are the device's own settings
    bool qv7 = false;   // legacy device: odd widths padded after the value
    // A read may span registers that belong to no item: they read as 0. Without it such a
    // read is refused with "illegal data address", as the devices do.
    bool readsUnusedRegisters = false;
};

}  // namespace tessaline::sim
