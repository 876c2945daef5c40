// Each device the tool talks to has a session of its own: what one device's identification,
// read and operation log leave behind stays with that device, so that several devices can be
// worked on one after another in one run (a bus commissioned device by device).

#include <gtest/gtest.h>

#include <filesystem>

#include "app/SafeWriting.h"
#include "device/Identification.h"
#include "device/ReadDevice.h"
#include "model/DeviceSession.h"
#include "support/DeviceBench.h"

namespace tessaline::test {
namespace {

class DeviceSessions : public DeviceBench {
protected:
    DeviceSessions() {
        app::connectSafeWriting(form, writeOptions);  // a read keeps its configuration
        form.ShowPopups = false;
    }
    // Identifies and reads the device now on the line into `session`.
    device::ReadReport connect(model::DeviceSession& session) {
        form.useSession(session);
        device::ReadReport report;
        device::connectDevice(form, link, &report);
        return report;
    }
};

TEST_F(DeviceSessions, TwoDevicesReadOneAfterAnotherKeepTheirOwnData) {
    model::DeviceSession first;
    model::DeviceSession second;
    second.LogFolder = "second-logs";
    std::filesystem::create_directory(second.LogFolder);

    startDevice("T054-P-QD", 1111111, 10203);
    ASSERT_TRUE(connect(first).succeeded);
    ASSERT_TRUE(first.LastReadConfiguration);
    const model::ConfigurationSnapshot firstRead = *first.LastReadConfiguration;

    startDevice("T052-A", 2222222, 20304);
    faults->fail(kReadFunction, 170, 4);  // Others - Tagnumber: logged in the second's folder
    const device::ReadReport secondReport = connect(second);
    ASSERT_TRUE(secondReport.succeeded);

    EXPECT_EQ(second.CurrentDevice.serialNumber(), 2222222);
    EXPECT_EQ(second.CurrentDevice.model(), "T052-A");
    EXPECT_EQ(second.LogModelId, "T052-A_020304");
    EXPECT_EQ(second.VariantText, "A");
    ASSERT_TRUE(second.LastReadConfiguration);
    EXPECT_EQ(second.LastReadConfiguration->values.serialNumber, 2222222);
    // The read returns the values it found; the session keeps those.
    EXPECT_EQ(secondReport.values, second.LastReadConfiguration->values);
    EXPECT_TRUE(secondReport.values.unread.contains("OthersTagEdit"));
    EXPECT_EQ(second.UnreadValues.count("OthersTagEdit"), 1u);
    EXPECT_EQ(secondReport.logFileName,
              (std::filesystem::path("second-logs") / "ReadLog20240131-142503.txt").string());
    EXPECT_NE(fileText(secondReport.logFileName).find("Model ID: T052-A_020304"),
              std::string::npos);

    // The first device's session is as its own read left it.
    EXPECT_EQ(first.CurrentDevice.serialNumber(), 1111111);
    EXPECT_EQ(first.CurrentDevice.model(), "T054-P-QD");
    EXPECT_EQ(first.LogModelId, "T054-P-QD_010203");
    EXPECT_EQ(first.VariantText, "P");
    EXPECT_EQ(first.ReadSerialNumber, 1111111);
    EXPECT_TRUE(first.UnreadValues.empty());
    ASSERT_TRUE(first.LastReadConfiguration);
    EXPECT_EQ(first.LastReadConfiguration->values.serialNumber, firstRead.values.serialNumber);
    EXPECT_EQ(first.LastReadConfiguration->values.modelId, "T054-P-QD_010203");
    EXPECT_EQ(first.LastReadConfiguration->values, firstRead.values);
    EXPECT_FALSE(std::filesystem::exists("ReadLog20240131-142503.txt"))
        << "no log in the current directory: the second's went to its folder";
}

}  // namespace
}  // namespace tessaline::test
