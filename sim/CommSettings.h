#pragma once
// The device's own Modbus settings, kept in the registers of the "Modbus" page: mode
// (off, RTU, ASCII), speed, address, data bits and parity.

#include <cstdint>
#include <optional>

#include "link/SerialPort.h"
#include "sim/FrameCodec.h"
#include "sim/RegisterImage.h"

namespace tessaline::sim {

struct CommSettings {
    bool enabled = true;  // mode "Off" switches the device's Modbus interface off
    std::uint8_t address = 1;
    Framing framing = Framing::Rtu;
    LineSettings line;
};

// The settings the registers hold; the stop bits are no register's, the caller gives them.
// In RTU the line has 8 data bits, whatever the data-bits register holds.
CommSettings commSettingsIn(const RegisterImage& image, OddPadding padding, int stopBits);
void storeCommSettings(RegisterImage& image, const CommSettings& settings, OddPadding padding);

// Position of `baud` in the device's speed list; nullopt for a speed the device lacks.
std::optional<unsigned> speedIndexOf(int baud);

}  // namespace tessaline::sim
