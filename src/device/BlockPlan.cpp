#include "device/BlockPlan.h"

#include <algorithm>

#include "link/RegisterMapping.h"

namespace tessaline::device {

namespace {

model::RegisterSpan spanOf(const PlannedRead& read) {
    return {read.reg, modbus::registerCount(read.bytes)};
}

// The registers of reads `first` .. `last` in order, and whether every run of unused
// registers between them is at most `gap` long.
bool gapsWithin(const std::vector<PlannedRead>& reads, int first, int last, int gap) {
    std::vector<model::RegisterSpan> spans;
    for (int i = first; i <= last; ++i) spans.push_back(spanOf(reads[static_cast<std::size_t>(i)]));
    std::sort(spans.begin(), spans.end(),
              [](const auto& a, const auto& b) { return a.start < b.start; });
    int end = spans.front().end();
    for (const model::RegisterSpan& s : spans) {
        if (s.start - end > gap) return false;
        end = std::max(end, s.end());
    }
    return true;
}

bool refusedBefore(const std::vector<model::RegisterSpan>& refused, const model::RegisterSpan& s) {
    return std::any_of(refused.begin(), refused.end(),
                       [&s](const model::RegisterSpan& r) { return r.overlaps(s.start, s.end()); });
}

model::RegisterSpan joined(const model::RegisterSpan& a, const model::RegisterSpan& b) {
    const int start = std::min(a.start, b.start);
    return {start, std::max(a.end(), b.end()) - start};
}

}  // namespace

std::vector<PlannedRead> parameterReads(const std::vector<const model::Parameter*>& parameters) {
    std::vector<PlannedRead> reads;
    bool afterWrite = false;
    for (const model::Parameter* p : parameters) {
        if (p->encoding == model::Encoding::Point) {
            afterWrite = true;
            continue;
        }
        reads.push_back({p->reg, p->bytes, afterWrite});
        afterWrite = false;
    }
    return reads;
}

// From each read on, the run of following reads that fit one request is found first; the
// longest part of it whose registers leave no gap wider than allowed becomes the block (a
// later read may fill the gap an earlier one left).
std::vector<ReadBlock> planBlocks(const std::vector<PlannedRead>& reads,
                                  const BlockReadSettings& settings,
                                  const std::vector<model::RegisterSpan>& refused) {
    std::vector<ReadBlock> blocks;
    if (!settings.enabled) return blocks;
    const int count = static_cast<int>(reads.size());
    for (int first = 0; first < count;) {
        model::RegisterSpan span = spanOf(reads[static_cast<std::size_t>(first)]);
        int reach = first;
        std::vector<model::RegisterSpan> spans{span};
        for (int next = first + 1; next < count; ++next) {
            const PlannedRead& read = reads[static_cast<std::size_t>(next)];
            const model::RegisterSpan wider = joined(span, spanOf(read));
            if (read.afterWrite || wider.count > settings.most || refusedBefore(refused, wider))
                break;
            span = wider;
            spans.push_back(span);
            reach = next;
        }
        int last = reach;
        while (last > first && !gapsWithin(reads, first, last, settings.gap)) --last;
        if (last > first) {
            blocks.push_back({first, last, spans[static_cast<std::size_t>(last - first)]});
        }
        first = last + 1;
    }
    return blocks;
}

}  // namespace tessaline::device
