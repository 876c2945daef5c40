#pragma once
// Reading parameters that lie in consecutive registers with one request: whether the tool
// does it, how many unused registers a request may span between two parameters, and how
// many registers one request may ask for. Off until a device is known to answer such reads.

namespace tessaline {

struct BlockReadSettings {
    // Modbus allows at most 125 registers in one read.
    static constexpr int kMostRegisters = 125;
    static constexpr int kDefaultMost = 32;

    bool enabled = false;
    int gap = 0;  // unused registers a block may span between two parameters
    int most = kDefaultMost;

    bool operator==(const BlockReadSettings&) const = default;
};

}  // namespace tessaline
