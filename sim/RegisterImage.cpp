/*
 * Keeps register words by address and converts between them, byte strings and whole numbers. value
 * and setValue go through read and write, so the high-byte-first order is settled in those two
 * alone. Neither checks that a register exists; containsAll is there to be asked beforehand.
 */
#include "sim/RegisterImage.h"

namespace tessaline::sim {

bool RegisterImage::containsAll(std::uint16_t start, std::uint16_t count) const {
    // The wide counter lets a range run past 0xFFFF and be refused: start 0xFFFF with count 2
    // fails at 0x10000 instead of wrapping to 0. A count of 0 gives true.
    for (unsigned reg = start; reg < static_cast<unsigned>(start) + count; ++reg) {
        if (reg > 0xFFFF || !contains(static_cast<std::uint16_t>(reg))) return false;
    }
    return true;
}

Bytes RegisterImage::read(std::uint16_t start, std::uint16_t count) const {
    Bytes bytes;
    for (unsigned i = 0; i < count; ++i) {
        const auto found = words_.find(static_cast<std::uint16_t>(start + i));
        // A register without an entry reads as 0, so the result always has two bytes per register.
        const std::uint16_t word = found == words_.end() ? 0 : found->second;
        bytes.push_back(static_cast<std::uint8_t>(word >> 8));
        bytes.push_back(static_cast<std::uint8_t>(word & 0xFF));
    }
    return bytes;
}

void RegisterImage::write(std::uint16_t start, const Bytes& registerBytes) {
    // An odd byte at the end is ignored, as it does not fill a register.
    for (std::size_t i = 0; i + 1 < registerBytes.size(); i += 2) {
        const auto reg = static_cast<std::uint16_t>(start + i / 2);
        // The index operator adds an entry when the register has none yet.
        words_[reg] = static_cast<std::uint16_t>(registerBytes[i] << 8 | registerBytes[i + 1]);
    }
}

std::uint64_t RegisterImage::value(std::uint16_t reg, int bytes, OddPadding padding) const {
    const Bytes raw = read(reg, static_cast<std::uint16_t>(registersFor(bytes)));
    return registerBytesToValue(raw.data(), bytes, padding);
}

void RegisterImage::setValue(std::uint16_t reg, int bytes, std::uint64_t value,
                             OddPadding padding) {
    write(reg, valueToRegisterBytes(value, bytes, padding));
}

}  // namespace tessaline::sim
