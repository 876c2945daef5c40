// Which reads go out together: registers in a row within the gap and size allowed, in
// whatever order they are read, never across a write, never over a span the device refused.

#include <gmock/gmock.h>

#include "device/BlockPlan.h"

namespace tessaline::test {
namespace {

using device::PlannedRead;

// Each block as "read,read,...@start+count".
std::vector<std::string> blocksOf(const std::vector<PlannedRead>& reads, int gap, int most,
                                  const std::vector<model::RegisterSpan>& refused = {}) {
    std::vector<std::string> texts;
    for (const device::ReadBlock& b : device::planBlocks(reads, {true, gap, most}, refused)) {
        std::string text;
        for (const int read : b.reads) text += (text.empty() ? "" : ",") + std::to_string(read);
        texts.push_back(text + "@" + std::to_string(b.span.start) + "+" +
                        std::to_string(b.span.count));
    }
    return texts;
}

// The Total page in read order: unit 32, decimals 33, K-factor decimals 37, K-factor 34
// (3 bytes, registers 34 and 35), multiply factor 47.
const std::vector<PlannedRead> kTotalPage{{32, 1}, {33, 1}, {37, 1}, {34, 3}, {47, 1}};

TEST(BlockPlan, MergesConsecutiveRegistersWithinTheGapAndSizeAllowed) {
    struct Case {
        const char* name;
        int gap, most;
        std::vector<std::string> blocks;
    };
    const Case cases[] = {
        // The K-factor, read after its decimals, joins unit and decimals; register 36 is
        // unused.
        {"no gap", 0, 32, {"0,1,3@32+4"}},
        {"a gap of one", 1, 32, {"0,1,2,3@32+6"}},
        {"a gap wide enough for the multiply factor", 11, 32, {"0,1,2,3,4@32+16"}},
        {"at most 4 registers", 11, 4, {"0,1,3@32+4"}},
        {"at most 1 register: nothing merges", 11, 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(blocksOf(kTotalPage, c.gap, c.most), c.blocks);
    }
}

TEST(BlockPlan, AWriteOrARefusedSpanEndsABlock) {
    const std::vector<PlannedRead> reads{{10, 2}, {11, 2}, {12, 2, true}, {13, 2}, {14, 2}};
    EXPECT_THAT(blocksOf(reads, 0, 32), ::testing::ElementsAre("0,1@10+2", "2,3,4@12+3"));
    // The refused span is read value by value; what lies outside it still merges.
    EXPECT_THAT(blocksOf(reads, 0, 32, {{12, 2}}), ::testing::ElementsAre("0,1@10+2"));
    EXPECT_TRUE(device::planBlocks(reads, {false, 0, 32}, {}).empty()) << "block reads off";
}

}  // namespace
}  // namespace tessaline::test
