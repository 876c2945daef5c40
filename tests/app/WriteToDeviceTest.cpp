// "Write to device" from the main window's button against a simulated device: the write
// runs on the window's own link, and that link follows the device's new Modbus settings
// through the port setup dialog, so the closing runtime read finds the device again.

#include <gtest/gtest.h>

#include "ShellFixture.h"
#include "forms/Button.h"
#include "forms/Edit.h"
#include "forms/RadioGroup.h"
#include "forms/StatusBar.h"
#include "sim/Simulator.h"

namespace tessaline::test {
namespace {

class WriteToDeviceTest : public ShellFixture {};

TEST_F(WriteToDeviceTest, TheButtonWritesAndTheLinkFollowsTheDevice) {
    sim::SimulatorOptions options;
    options.profile.model = *sim::parseModelName("T052-P");
    options.profile.serialNumber = 1234567;
    const auto device = sim::Simulator::onVirtualLine(options, "app-write-test");
    dir_.write("tessaline.ini", "[Popups]\r\nShow=0\r\n[Ports]\r\nCOM200=" + device->portPath() +
                                    "\r\n[Modbus]\r\nPort=COM200\r\n");
    start();
    window_->FormShow();
    form().button("ConnectButton").click();  // identifies and, without pop-ups, reads
    ASSERT_EQ(form().session().ReadSerialNumber, 1234567);

    form().edit("CommunicAddressEdit").setText("7");
    form().radioGroup("CommunicParityGroup").setItemIndex(1);  // Even
    form().button("UploadButton").click();
    EXPECT_EQ(form().statusBar("StatusBar1").panelText(1),
              " Status: values were written correctly to the device.");
    EXPECT_EQ(window_->Modbus1().GetBusAddress(), 7);
    EXPECT_EQ(window_->Modbus1().ModThread()->SettingsText(), "9600,E,8,1");
    EXPECT_TRUE(ui_.messages().empty());
}

}  // namespace
}  // namespace tessaline::test
