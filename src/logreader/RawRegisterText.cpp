/*
 * Turns the bytes of a register read into the texts the reader shows. wireOrder comes first and
 * undoes the reversed storage; describeRegisters then derives the number, both texts and the dump
 * from that one sequence. Nothing is kept between calls.
 */
#include "logreader/RawRegisterText.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>

namespace tessaline::logreader {

namespace {

constexpr std::size_t kDumpEntriesPerLine = 16;
constexpr std::size_t kValueBytes = 8;

std::string textUpToZero(std::span<const std::uint8_t> bytes) {
    const auto end = std::find(bytes.begin(), bytes.end(), std::uint8_t{0});
    return std::string(bytes.begin(), end);
}

std::vector<std::uint8_t> swappedPairs(std::span<const std::uint8_t> bytes) {
    std::vector<std::uint8_t> swapped(bytes.begin(), bytes.end());
    // Stops before a last byte that has no partner, which then stays in place.
    for (std::size_t i = 0; i + 1 < swapped.size(); i += 2) std::swap(swapped[i], swapped[i + 1]);
    return swapped;
}

std::vector<std::string> dumpLines(std::span<const std::uint8_t> bytes) {
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i % kDumpEntriesPerLine == 0) lines.emplace_back();
        lines.back() += dumpEntry(bytes[i]);
    }
    return lines;
}

}  // namespace

std::vector<std::uint8_t> wireOrder(std::span<const std::uint8_t> stored, unsigned registers) {
    const std::size_t count = std::min<std::size_t>(2u * registers, stored.size());
    // Takes the first count stored bytes backwards: for 2 registers, stored 04 03 02 01 00 00
    // gives 01 02 03 04.
    return std::vector<std::uint8_t>(stored.rend() - static_cast<long>(count), stored.rend());
}

std::string dumpEntry(std::uint8_t byte) {
    char entry[8];
    if (byte >= 0x20) {
        std::snprintf(entry, sizeof entry, "'%c' ", static_cast<char>(byte));
    } else {
        std::snprintf(entry, sizeof entry, "\\%02X ", byte);
    }
    return entry;
}

RawRegisterTexts describeRegisters(std::span<const std::uint8_t> wire) {
    std::uint64_t value = 0;
    // Each step shifts the value up one byte, so bytes 01 2C give 300 and "0x0000012C". Stopping
    // after 8 bytes keeps the first ones from being shifted out. The decimal is negative only when
    // all 8 bytes are there and the top bit is set: four bytes FF give 4294967295.
    for (std::size_t i = 0; i < std::min(wire.size(), kValueBytes); ++i) {
        value = (value << 8) | wire[i];
    }
    RawRegisterTexts texts;
    texts.decimal = std::to_string(static_cast<std::int64_t>(value));
    char hex[24];
    std::snprintf(hex, sizeof hex, "0x%08" PRIX64, value);
    texts.hexadecimal = hex;
    texts.text = textUpToZero(wire);
    texts.swappedText = textUpToZero(swappedPairs(wire));
    texts.dump = dumpLines(wire);
    return texts;
}

}  // namespace tessaline::logreader
