/*
 * Plans which reads can share one request. parameterReads turns parameters into an ordered list of
 * reads and marks those that follow a write; planBlocks cuts that list at the marks and hands each
 * segment to addBlocks, which merges neighbours in register order. Blocks refer to reads by their
 * index in the list, so the list must stay unchanged for as long as the plan is used.
 */
#include "device/BlockPlan.h"

#include <algorithm>

#include "link/RegisterMapping.h"

namespace tessaline::device {

namespace {

model::RegisterSpan spanOf(const PlannedRead& read) {
    return {read.reg, modbus::registerCount(read.bytes)};
}

bool refusedBefore(const std::vector<model::RegisterSpan>& refused, const model::RegisterSpan& s) {
    return std::any_of(refused.begin(), refused.end(),
                       [&s](const model::RegisterSpan& r) { return r.overlaps(s.start, s.end()); });
}

// The end is exclusive: spans 100 to 103 (start 100, count 4) and 106 to 107 (start 106, count 2)
// join to start 100, count 8, with the unused registers 104 and 105 inside.
model::RegisterSpan joined(const model::RegisterSpan& a, const model::RegisterSpan& b) {
    const int start = std::min(a.start, b.start);
    return {start, std::max(a.end(), b.end()) - start};
}

// The blocks of the reads `segment` (no write between any two of them), merged in
// register order.
void addBlocks(const std::vector<PlannedRead>& reads, std::vector<int> segment,
               const BlockReadSettings& settings, const std::vector<model::RegisterSpan>& refused,
               std::vector<ReadBlock>& blocks) {
    std::stable_sort(segment.begin(), segment.end(), [&reads](int a, int b) {
        return reads[static_cast<std::size_t>(a)].reg < reads[static_cast<std::size_t>(b)].reg;
    });
    ReadBlock block;
    const auto close = [&] {
        // A block of one read saves no request, so it is dropped and that read goes out alone.
        if (block.reads.size() > 1) {
            // Reads were added in register order; sorting them back to plan order lets BlockReader
            // find an index by binary search.
            std::sort(block.reads.begin(), block.reads.end());
            blocks.push_back(block);
        }
        block = {};
    };
    for (const int index : segment) {
        const model::RegisterSpan span = spanOf(reads[static_cast<std::size_t>(index)]);
        if (!block.reads.empty()) {
            const model::RegisterSpan wider = joined(block.span, span);
            // The difference is the number of unused registers between block and read: a block
            // ending before 104 and a read at 106 leave 2, which a gap of 2 still allows.
            // Overlapping or repeated reads give a negative number and pass this test.
            const bool fits = span.start - block.span.end() <= settings.gap &&
                              wider.count <= settings.most && !refusedBefore(refused, wider);
            if (fits) {
                block.reads.push_back(index);
                block.span = wider;
                continue;
            }
            close();
        }
        // The read that did not fit starts the next block, so no read is lost at a boundary.
        block = {{index}, span};
    }
    close();
}

}  // namespace

std::vector<PlannedRead> parameterReads(const std::vector<const model::Parameter*>& parameters) {
    std::vector<PlannedRead> reads;
    bool afterWrite = false;
    for (const model::Parameter* p : parameters) {
        if (p->encoding == model::Encoding::Point) {
            // Kept until the next planned read, so several points in a row still make a single
            // cut.
            afterWrite = true;
            continue;
        }
        reads.push_back({p->reg, p->bytes, afterWrite});
        afterWrite = false;
    }
    return reads;
}

std::vector<ReadBlock> planBlocks(const std::vector<PlannedRead>& reads,
                                  const BlockReadSettings& settings,
                                  const std::vector<model::RegisterSpan>& refused) {
    std::vector<ReadBlock> blocks;
    if (!settings.enabled) return blocks;
    std::vector<int> segment;
    for (int i = 0; i < static_cast<int>(reads.size()); ++i) {
        if (reads[static_cast<std::size_t>(i)].afterWrite) {
            addBlocks(reads, segment, settings, refused, blocks);
            segment.clear();
        }
        segment.push_back(i);
    }
    // The last segment has no write after it to trigger the call in the loop. With no reads at all
    // the segment is empty and adds no block.
    addBlocks(reads, segment, settings, refused, blocks);
    return blocks;
}

}  // namespace tessaline::device
