// "Restart device" and "Factory reset" in the program put together: the link follows the
// device back to its factory line settings unless the port setup is locked.

#include <gtest/gtest.h>

#include <fstream>

#include "DeviceShell.h"
#include "app/UnsavedEdits.h"
#include "device/DeviceRestart.h"
#include "files/Backups.h"
#include "model/DeviceRegisters.h"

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
            dialog().SetFraming(modbus::Framing::Ascii);
        };
        connect(options);
    }
};

TEST_F(DeviceCommandShell, RestartIdentifiesTheDeviceAgain) {
    connect();
    form().session().CurrentDevice.setSerialNumber(model::kNoDevice);
    form().button("RestartButton").userClick();
    EXPECT_EQ(ui_.pauses(), std::vector{device::kRestartWait});
    EXPECT_EQ(form().session().CurrentDevice.serialNumber(), static_cast<std::int32_t>(kSerial));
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
    EXPECT_EQ(form().session().CurrentDevice.serialNumber(), static_cast<std::int32_t>(kSerial));
}

// Both end by putting the device's configuration into the editor, as "Read device" does.
TEST_F(DeviceCommandShell, RestartAndFactoryResetAskAboutUnsavedEdits) {
    connect();
    form().ShowPopups = true;
    for (const char* button : {"RestartButton", "FactoryResetButton"}) {
        SCOPED_TRACE(button);
        form().markConfigurationModified();
        ui_.clearRecords();
        const std::uint64_t before = served();
        ui_.answer(MsgResult::Cancel);
        form().button(button).userClick();
        ASSERT_EQ(ui_.messages().size(), 1u);
        EXPECT_EQ(ui_.messages()[0].text, app::kUnsavedEditsQuestion);
        EXPECT_EQ(served(), before);
        EXPECT_TRUE(form().ConfigurationModified());
    }
}

// The reset loses the device's configuration: No is the default answer, and what the
// last read found is backed up before the command is sent.
TEST_F(DeviceCommandShell, FactoryResetBacksUpTheConfigurationLastRead) {
    connect();
    const auto folder = files::backupFolder(form().IniFileName);
    form().ShowPopups = true;
    ui_.acceptOkBoxes();
    ui_.answer(MsgResult::No);
    form().button("FactoryResetButton").userClick();
    ASSERT_FALSE(ui_.messages().empty());
    EXPECT_EQ(ui_.messages()[0].title, "Factory reset");
    EXPECT_EQ(ui_.messages()[0].defaultButton, MsgResult::No);
    EXPECT_TRUE(files::listBackups(folder).empty());

    ui_.clearRecords();
    ui_.answer(MsgResult::Yes);
    ui_.answer(MsgResult::No);  // the identification afterwards offers a read
    form().button("FactoryResetButton").userClick();
    EXPECT_EQ(files::listBackups(folder, static_cast<std::int32_t>(kSerial)).size(), 1u);
    EXPECT_EQ(simulator_->counters().served(16, model::kCommandRegister), 1u);
}

TEST_F(DeviceCommandShell, AFailedBackupSendsNoReset) {
    connect();
    const auto folder = files::backupFolder(form().IniFileName);
    std::filesystem::create_directories(folder.parent_path());
    std::ofstream(folder) << "not a folder";
    ui_.acceptOkBoxes();
    form().button("FactoryResetButton").userClick();
    ASSERT_EQ(ui_.messages().size(), 1u);
    EXPECT_EQ(ui_.messages()[0].title, "Factory reset");
    EXPECT_EQ(ui_.messages()[0].icon, MsgIcon::Error);
    EXPECT_EQ(simulator_->counters().served(16, model::kCommandRegister), 0u);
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
    EXPECT_EQ(form().session().CurrentDevice.serialNumber(), model::kNoDevice);
}

}  // namespace
}  // namespace tessaline::test
