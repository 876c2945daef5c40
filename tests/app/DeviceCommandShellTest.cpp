// "Restart device" and "Factory reset" in the program put together: the link follows the
// device back to its factory line settings unless the port setup is locked.

#include <gtest/gtest.h>

#include "DeviceShell.h"
#include "device/DeviceRestart.h"

namespace tessaline::test {
namespace {

class DeviceCommandShell : public DeviceShell {
protected:
    // A device talking ASCII at 19200 baud, 8 data bits, even parity, and the link with it.
    void connectAtOwnSettings() {
        sim::SimulatorOptions options;
        options.profile.framing = sim::Framing::Ascii;
        options.profile.line = {19200, 8, 'E', 1};
        beforeConnect_ = [this] {
            dialog().SetSpeedIndex(5);
            dialog().SetParityIndex(1);
            dialog().SetProtocol(0);
        };
        connect(options);
    }
};

TEST_F(DeviceCommandShell, RestartIdentifiesTheDeviceAgain) {
    connect();
    device::CurrentDevice.setSerialNumber(device::kNoDevice);
    form().button("RestartButton").userClick();
    EXPECT_EQ(ui_.pauses(), std::vector{device::kRestartWait});
    EXPECT_EQ(device::CurrentDevice.serialNumber(), static_cast<std::int32_t>(kSerial));
    EXPECT_TRUE(form().enabled());
}

TEST_F(DeviceCommandShell, FactoryResetBringsTheLinkBackTo9600And8N1Rtu) {
    connectAtOwnSettings();
    dialog().SetSlaveAddress(1);
    form().button("FactoryResetButton").userClick();
    EXPECT_EQ(dialog().GetSpeedIndex(), 3);
    EXPECT_EQ(dialog().GetDataBitsIndex(), 0);
    EXPECT_EQ(dialog().GetParityIndex(), 0);
    EXPECT_EQ(dialog().GetStopBitsIndex(), 0);
    EXPECT_TRUE(dialog().IsRtu());
    EXPECT_EQ(dialog().GetSlaveAddress(), 1);
    EXPECT_TRUE(ui_.messages().empty());
    EXPECT_EQ(device::CurrentDevice.serialNumber(), static_cast<std::int32_t>(kSerial));
}

TEST_F(DeviceCommandShell, ALockedLinkKeepsItsSettingsAndLosesTheDevice) {
    connectAtOwnSettings();
    dialog().checkBox("LockCheckBox").setChecked(true);
    ui_.acceptOkBoxes();
    form().button("FactoryResetButton").userClick();
    EXPECT_EQ(dialog().GetSpeedIndex(), 5);
    EXPECT_EQ(dialog().GetParityIndex(), 1);
    EXPECT_FALSE(dialog().IsRtu());
    ASSERT_EQ(ui_.messages().size(), 1u);
    EXPECT_EQ(ui_.messages()[0].text, "There was no device found.");
    EXPECT_EQ(device::CurrentDevice.serialNumber(), device::kNoDevice);
}

}  // namespace
}  // namespace tessaline::test
