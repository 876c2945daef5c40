#pragma once
// Serves the reads of one operation, in the operation's order, from block reads where the
// settings allow. The first read of a block fetches the whole block; the reads after it
// take their part of the reply, decoded exactly as their own read would decode it. A block
// that fails is read again parameter by parameter, each read as if blocks were off, so
// every failure that remains gives the same prompt and log line as before; a block the
// device refuses (exception 2 or 3) is remembered and not asked for again.

#include <cstdint>
#include <vector>

#include "device/BlockPlan.h"
#include "device/DeviceLink.h"
#include "model/DeviceSession.h"

namespace tessaline::device {

class BlockReader {
public:
    // `refused` (may be null) keeps the spans the device refused, across operations.
    BlockReader(DeviceLink& link, std::vector<PlannedRead> reads,
                std::vector<model::RegisterSpan>* refused);

    // The next planned read of `bytes` bytes from `reg` (planned reads passed over are not
    // made); a read the plan does not hold goes to the link alone. As DeviceLink::read.
    modbus::TransactionResult read(int reg, int bytes, std::uint64_t& value);

private:
    enum class State { NotRead, Read, Failed };
    struct Block {
        ReadBlock plan;
        State state = State::NotRead;
        std::vector<std::uint8_t> wire;
    };

    Block* blockOf(int index);
    void fetch(Block& block);
    static std::uint64_t partOf(const Block& block, int reg, int bytes);

    DeviceLink& link_;
    std::vector<PlannedRead> reads_;
    std::vector<model::RegisterSpan>* refused_;
    std::vector<Block> blocks_;
    std::size_t next_ = 0;
};

}  // namespace tessaline::device
