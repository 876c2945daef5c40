#pragma once
// The transactions of a full configuration read of a T054-P-QD, in the order the tool
// makes them: every parameter of its pages (a linearisation point is a one-register write
// of the point index, then a three-register read), then the serial number check, identity
// and runtime reads.

#include <cstdint>
#include <vector>

namespace tessaline::bench {

struct Transaction {
    bool write = false;
    std::uint16_t reg = 0;
    std::uint8_t bytes = 0;
    std::uint64_t value = 0;  // writes
};

std::vector<Transaction> configurationReadSequence();

// Bytes on the wire for a transaction in RTU: request plus reply.
std::size_t rtuWireBytes(const Transaction& transaction);

}  // namespace tessaline::bench
