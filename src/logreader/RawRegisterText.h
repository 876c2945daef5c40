#pragma once
// What a raw register read shows: the registers' bytes as they came on the wire (high byte
// of the first register first), read as one number in decimal and hexadecimal, as a text,
// as a text with the two bytes of each register swapped, and as a character dump. Pure
// functions, bytes in and text out.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace tessaline::logreader {

struct RawRegisterTexts {
    std::string decimal;            // the first (at most) 8 bytes as a big-endian signed number
    std::string hexadecimal;        // the same unsigned, "0x" and at least 8 upper-case digits
    std::string text;               // the bytes up to the first zero byte
    std::string swappedText;        // the same with the two bytes of every register swapped
    std::vector<std::string> dump;  // 16 entries per line
};

// A read transaction stores its value least significant byte first; this gives back the
// register bytes in wire order. `stored` holds at least 2 * `registers` bytes.
std::vector<std::uint8_t> wireOrder(std::span<const std::uint8_t> stored, unsigned registers);

// The texts of the register bytes `wire` (in wire order).
RawRegisterTexts describeRegisters(std::span<const std::uint8_t> wire);

// One dump entry: 'A' for a printable byte (0x20 and above), \0D for a control byte; each
// followed by a blank.
std::string dumpEntry(std::uint8_t byte);

}  // namespace tessaline::logreader
