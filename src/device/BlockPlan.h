#pragma once
// Which reads of an operation go out as one request. Reads that follow each other in the
// operation's order merge into a block when their registers, taken together, leave no run
// of more than `gap` unused registers and span at most `most` registers. A write between
// two reads (a linearisation entry's selection) ends a block, and no block covers a span
// the device has refused before.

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

// Reads `first` .. `last` of the plan (two at the least) in one request for `span`.
struct ReadBlock {
    int first = 0;
    int last = 0;
    model::RegisterSpan span;
};

// The reads of these parameters in this order. A linearisation point is not planned: it is
// read alone after its selection, which ends any block before it.
std::vector<PlannedRead> parameterReads(const std::vector<const model::Parameter*>& parameters);

std::vector<ReadBlock> planBlocks(const std::vector<PlannedRead>& reads,
                                  const BlockReadSettings& settings,
                                  const std::vector<model::RegisterSpan>& refused);

}  // namespace tessaline::device
