/*
 * Checks the device record that a session holds: its empty start, the id text derived from model
 * and revision, and that two sessions do not share one record. The id is the model, an underscore
 * and six digits, so revision 10203 on T052-P gives T052-P_010203. A changed model or revision
 * shows in the next id read.
 */
#include <gtest/gtest.h>

#include "model/Device.h"
#include "model/DeviceSession.h"

namespace tessaline::model {
namespace {

TEST(Device, StartsZeroInitialised) {
    const Device fresh;
    EXPECT_EQ(fresh.serialNumber(), 0);
    EXPECT_EQ(fresh.model(), "");
    EXPECT_EQ(fresh.variant(), 0);
    EXPECT_EQ(fresh.revision(), 0);
    EXPECT_FALSE(fresh.hasDatalog());
    EXPECT_EQ(fresh.modelId(), "_000000");
}

// The six digits start at the second digit of 1000000 + revision: 16777215 gives 17777215 and from
// it 777721. A negative revision counts as 0.
TEST(Device, ModelIdFollowsModelAndRevision) {
    struct Case {
        std::int32_t revision;
        const char* id;
    };
    const Case cases[] = {
        {10203, "T052-P_010203"},
        {12, "T052-P_000012"},
        {0, "T052-P_000000"},
        {-5, "T052-P_000000"},
        {999999, "T052-P_999999"},
        {1000000, "T052-P_000000"},  // only six digits after the first of the sum remain
        {1010203, "T052-P_010203"},
        {16777215, "T052-P_777721"},  // largest three-byte version
    };
    Device device;
    device.setModel("T052-P");
    for (const Case& c : cases) {
        device.setRevision(c.revision);
        EXPECT_EQ(device.modelId(), c.id) << c.revision;
    }
    device.setModel("T054-P-QD");  // no rebuild call needed
    EXPECT_EQ(device.modelId(), "T054-P-QD_777721");
}

TEST(Device, EachSessionHoldsADeviceOfItsOwn) {
    DeviceSession first;
    DeviceSession second;
    first.CurrentDevice.setSerialNumber(kNoDevice);
    first.CurrentDevice.setModel("T052-A");
    EXPECT_EQ(first.CurrentDevice.serialNumber(), -1);
    EXPECT_EQ(first.CurrentDevice.modelId(), "T052-A_000000");
    EXPECT_EQ(second.CurrentDevice.serialNumber(), kOfflineDevice) << "a new session starts empty";
    EXPECT_EQ(second.CurrentDevice.model(), "");
}

}  // namespace
}  // namespace tessaline::model
