#include "device/BlockReader.h"

#include <algorithm>
#include <array>

#include "link/RegisterMapping.h"

namespace tessaline::device {

namespace {

constexpr int kIllegalDataAddress = 2;
constexpr int kIllegalDataValue = 3;

const std::vector<model::RegisterSpan> kNoneRefused;

}  // namespace

BlockReader::BlockReader(DeviceLink& link, std::vector<PlannedRead> reads,
                         std::vector<model::RegisterSpan>* refused)
    : link_(link), reads_(std::move(reads)), refused_(refused) {
    // QV7 devices lay odd widths out differently in a reply of their own: read them alone.
    if (link_.thread.QV7Mode()) return;
    // Refused spans are consulted only here, so one recorded during this operation shapes the plan
    // of a later reader, not of this one.
    for (const ReadBlock& plan :
         planBlocks(reads_, link_.blockReads(), refused ? *refused : kNoneRefused))
        blocks_.push_back({plan, State::NotRead, {}});
}

BlockReader::Block* BlockReader::blockOf(int index) {
    for (Block& block : blocks_) {
        if (std::binary_search(block.plan.reads.begin(), block.plan.reads.end(), index))
            return &block;
    }
    return nullptr;
}

modbus::TransactionResult BlockReader::read(int reg, int bytes, std::uint64_t& value) {
    std::size_t index = next_;
    while (index < reads_.size() && (reads_[index].reg != reg || reads_[index].bytes != bytes))
        ++index;
    if (index == reads_.size()) return link_.read(reg, bytes, value);
    next_ = index + 1;
    Block* block = blockOf(static_cast<int>(index));
    if (block && block->state == State::NotRead) fetch(*block);
    if (!block || block->state == State::Failed) return link_.read(reg, bytes, value);
    value = partOf(*block, reg, bytes);
    return modbus::TransactionResult::Success;
}

void BlockReader::fetch(Block& block) {
    const modbus::TransactionResult result =
        link_.readRegisters(block.plan.span.start, block.plan.span.count, block.wire);
    block.state = modbus::succeeded(result) ? State::Read : State::Failed;
    const int code = link_.thread.ExceptionCode();
    if (!modbus::succeeded(result) && refused_ &&
        link_.thread.LastResult() == modbus::LinkFailure::ReadingRefused &&
        (code == kIllegalDataAddress || code == kIllegalDataValue)) {
        refused_->push_back(block.plan.span);
    }
}

// The registers of one parameter, decoded as a reply to its own read would be.
std::uint64_t BlockReader::partOf(const Block& block, int reg, int bytes) {
    // Two bytes per register: in a block starting at 100, register 103 begins at byte 6.
    const auto offset = static_cast<std::size_t>(2 * (reg - block.plan.span.start));
    const int length = 2 * modbus::registerCount(bytes);
    std::array<std::uint8_t, 8> memory{};
    modbus::storeReadValue(block.wire.data() + offset, static_cast<std::size_t>(length), length,
                           memory.data(), bytes, false);
    return valueOf(memory.data(), bytes);
}

}  // namespace tessaline::device
