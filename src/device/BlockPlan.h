#pragma once
// Which reads of an operation go out as one request. Between two writes (a linearisation
// entry's selection), reads whose registers, taken in register order, leave no run of more
// than `gap` unused registers and span at most `most` registers merge into a block, whatever
// their order of reading: the first of them to be read fetches the block. No block covers
// a span the device has refused before.

#include <vector>

#include "linkui/BlockReadSettings.h"
#include "model/DeviceSession.h"
#include "model/RegisterMap.h"

namespace tessaline::device {

struct PlannedRead {
    int reg = 0;
    int bytes = 0;
    // A write goes to the device between the read before this one and this one.
    bool afterWrite = false;
};

// The reads of the plan (two at the least, by their place in it) that one request for
// `span` serves.
struct ReadBlock {
    std::vector<int> reads;
    model::RegisterSpan span;
};

// The reads of these parameters in this order. A linearisation point is not planned: it is
// read alone after its selection, which ends any block before it.
std::vector<PlannedRead> parameterReads(const std::vector<const model::Parameter*>& parameters);

std::vector<ReadBlock> planBlocks(const std::vector<PlannedRead>& reads,
                                  const BlockReadSettings& settings,
                                  const std::vector<model::RegisterSpan>& refused);

}  // namespace tessaline::device
