/*
 * Reads and writes the registers of a DataLogStore directly, without a device or a line, and
 * checks which record reads a FaultInjector loses. The store keeps a selected list and a record
 * cursor between calls, so within a test the order of reads and writes matters.
 */
#include <gtest/gtest.h>

#include "sim/DataLogStore.h"
#include "sim/FaultPlan.h"
#include "sim/ModbusPdu.h"

namespace tessaline::sim {
namespace {

// Takes the bytes up to the first zero. A refused read has no value, so value() throws and the
// test fails.
std::string textOf(const std::optional<Bytes>& bytes) {
    std::string text;
    for (std::uint8_t b : bytes.value()) {
        if (b == 0) break;
        text += static_cast<char>(b);
    }
    return text;
}

class DataLogStoreTest : public ::testing::Test {
protected:
    DataLogStore store{{{"Flow", "Date;Total", {"r1", "r2"}}, {"Empty", "Date", {}}},
                       OddPadding::Front};
    // Reads at 8220 and 8221 move the cursor, so calling this twice need not give the same text.
    std::string text(std::uint16_t reg) { return textOf(store.read(reg, 32)); }
};

TEST_F(DataLogStoreTest, CountsListsAndRecordsOfTheSelectedList) {
    EXPECT_EQ(store.read(8192, 1), (Bytes{0x00, 0x02}));
    EXPECT_EQ(store.read(8194, 1), (Bytes{0x00, 0x02}));
    EXPECT_EQ(store.write(8193, {0x00, 0x01}), 0);
    EXPECT_EQ(store.read(8194, 1), (Bytes{0x00, 0x00}));
    EXPECT_EQ(text(8198), "Empty");
    // Two lists have the indexes 0 and 1, so 2 is a bad value, while 8194 can be read but not
    // written.
    EXPECT_EQ(store.write(8193, {0x00, 0x02}), kIllegalDataValue);
    EXPECT_EQ(store.write(8194, {0x00, 0x00}), kIllegalDataAddress);
}

TEST_F(DataLogStoreTest, TextsAreHighByteFirstAndZeroPadded) {
    const Bytes name = store.read(8198, 32).value();
    ASSERT_EQ(name.size(), 64u);
    EXPECT_EQ(Bytes(name.begin(), name.begin() + 5), (Bytes{'F', 'l', 'o', 'w', 0}));
    EXPECT_EQ(text(8208), "Date;Total");
    EXPECT_EQ(store.read(8208, 2), (Bytes{'D', 'a', 't', 'e'}));  // the data-logging probe
}

// 8220 goes to the first record, 8221 to the next, and 8214 shows the current one without moving.
// Past the end, 8221 stays there until 8220 starts again.
TEST_F(DataLogStoreTest, CursorWalksTheRecordsAndStopsPastTheEnd) {
    EXPECT_EQ(text(8214), "NO RECORD FOUND");
    EXPECT_EQ(text(8220), "r1");
    EXPECT_EQ(text(8214), "r1");
    EXPECT_EQ(text(8221), "r2");
    EXPECT_EQ(text(8221), "NO RECORD FOUND");
    EXPECT_EQ(text(8221), "NO RECORD FOUND");
    EXPECT_EQ(text(8220), "r1");
    ASSERT_EQ(store.write(8193, {0x00, 0x01}), 0);
    EXPECT_EQ(text(8220), "NO RECORD FOUND");
    EXPECT_FALSE(store.read(8230, 1).has_value());
}

TEST(RecordLoss, CountsOnlyRecordReads) {
    FaultPlan plan;
    plan.recordLoss.every = 2;
    FaultInjector faults(plan);
    EXPECT_FALSE(faults.loseRecordReply(3, 8220));  // record read 1
    EXPECT_FALSE(faults.loseRecordReply(3, 8208));  // the header is no record
    EXPECT_FALSE(faults.loseRecordReply(16, 8221));
    EXPECT_TRUE(faults.loseRecordReply(3, 8221));  // record read 2
    // Record read 3 is kept and the next, number 4, is lost: reading the current record counts as
    // well.
    EXPECT_FALSE(faults.loseRecordReply(3, 8214));
    EXPECT_TRUE(faults.loseRecordReply(3, 8214));
}

}  // namespace
}  // namespace tessaline::sim
