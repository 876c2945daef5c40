/*
 * Translates the device's Modbus settings between raw register values and a CommSettings, in both
 * directions. Each direction looks up a setting's register and width in the register map, so no
 * register number stands here, and passes the padding on for values of odd width. Loading replaces
 * an index past its list with a default instead of failing, so a load followed by a store can
 * change what the registers hold.
 */
#include "sim/CommSettings.h"

#include <array>

#include "model/RegisterMap.h"

namespace tessaline::sim {

namespace {

// The speed choices of the device; "9600 HP" runs at 9600 baud as well.
constexpr std::array<int, 7> kSpeeds = {1200, 2400, 4800, 9600, 9600, 19200, 38400};
constexpr std::array<char, 3> kParities = {'N', 'E', 'O'};
enum Mode : std::uint64_t { kOff = 0, kRtu = 1, kAscii = 2 };

struct Slot {
    std::uint16_t reg;
    int bytes;
};

using model::ModbusSetting;

Slot slotOf(ModbusSetting setting) {
    const model::Parameter& parameter = model::modbusParameter(setting);
    return {static_cast<std::uint16_t>(parameter.reg), parameter.bytes};
}

std::uint64_t load(const RegisterImage& image, ModbusSetting setting, OddPadding padding) {
    const Slot slot = slotOf(setting);
    return image.value(slot.reg, slot.bytes, padding);
}

void store(RegisterImage& image, ModbusSetting setting, std::uint64_t value, OddPadding padding) {
    const Slot slot = slotOf(setting);
    image.setValue(slot.reg, slot.bytes, value, padding);
}

}  // namespace

CommSettings commSettingsIn(const RegisterImage& image, OddPadding padding, int stopBits) {
    CommSettings settings;
    const std::uint64_t mode = load(image, ModbusSetting::Mode, padding);
    settings.enabled = mode != kOff;
    // A mode other than 0 and 2 counts as RTU and switched on: a register holding 7 is written
    // back as 1 by a store.
    settings.framing = mode == kAscii ? Framing::Ascii : Framing::Rtu;
    settings.address = static_cast<std::uint8_t>(load(image, ModbusSetting::Address, padding));
    const std::uint64_t speed = load(image, ModbusSetting::Speed, padding);
    // An index past the list falls back to entry 3, 9600 baud, so at() cannot throw.
    settings.line.baud = kSpeeds.at(speed < kSpeeds.size() ? speed : 3);
    // RTU frames have 8 data bits whatever the register says; it counts in ASCII only.
    const bool sevenBits = load(image, ModbusSetting::DataBits, padding) == 1;
    settings.line.dataBits = sevenBits && settings.framing == Framing::Ascii ? 7 : 8;
    const std::uint64_t parity = load(image, ModbusSetting::Parity, padding);
    settings.line.parity = kParities.at(parity < kParities.size() ? parity : 0);
    settings.line.stopBits = stopBits;
    return settings;
}

void storeCommSettings(RegisterImage& image, const CommSettings& settings, OddPadding padding) {
    const std::uint64_t mode = !settings.enabled                    ? kOff
                               : settings.framing == Framing::Ascii ? kAscii
                                                                    : kRtu;
    store(image, ModbusSetting::Mode, mode, padding);
    store(image, ModbusSetting::Address, settings.address, padding);
    store(image, ModbusSetting::Speed, speedIndexOf(settings.line.baud).value_or(3), padding);
    // Settings loaded in RTU carry 8 data bits, so this writes 0 even where the register held 1.
    store(image, ModbusSetting::DataBits, settings.line.dataBits == 7 ? 1 : 0, padding);
    // A letter outside the list is stored as 0, which is 'N'.
    std::uint64_t parity = 0;
    for (std::size_t i = 0; i < kParities.size(); ++i) {
        if (kParities[i] == settings.line.parity) parity = i;
    }
    store(image, ModbusSetting::Parity, parity, padding);
}

// The first match wins: 9600 gives 3 and never 4, so a register that held 4 holds 3 after a load
// and a store.
std::optional<unsigned> speedIndexOf(int baud) {
    for (unsigned i = 0; i < kSpeeds.size(); ++i) {
        if (kSpeeds[i] == baud) return i;
    }
    return std::nullopt;
}

}  // namespace tessaline::sim
