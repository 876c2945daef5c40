#pragma once
// The device's holding registers as 16-bit words. Only registers that belong to a known
// item exist; the rest of the address space answers with "illegal data address".

#include <cstdint>
#include <map>

#include "sim/FrameCodec.h"
#include "sim/WordLayout.h"

namespace tessaline::sim {

class RegisterImage {
public:
    bool contains(std::uint16_t reg) const { return words_.count(reg) != 0; }
    // True when every register of [start, start + count) exists.
    bool containsAll(std::uint16_t start, std::uint16_t count) const;

    // Register bytes of [start, start + count), high byte first; a register that does not
    // exist reads as 0.
    Bytes read(std::uint16_t start, std::uint16_t count) const;
    // Stores register bytes (high byte first) from `start` on, creating registers.
    void write(std::uint16_t start, const Bytes& registerBytes);

    std::uint64_t value(std::uint16_t reg, int bytes, OddPadding padding) const;
    void setValue(std::uint16_t reg, int bytes, std::uint64_t value, OddPadding padding);

private:
    std::map<std::uint16_t, std::uint16_t> words_;
};

}  // namespace tessaline::sim
