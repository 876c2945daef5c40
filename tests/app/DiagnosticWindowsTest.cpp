// The diagnostic windows of the program put together: "Find device" offered by "Connect
// device" and applying what it finds, the traffic monitor listening only while open, and
// the register reader on its own.

#include <gmock/gmock.h>

#include <fstream>
#include <sstream>

#include "ShellFixture.h"
#include "forms/Button.h"
#include "forms/CheckBox.h"
#include "forms/Edit.h"
#include "forms/Label.h"
#include "forms/Memo.h"
#include "forms/StatusBar.h"
#include "linkui/TModConfigForm.h"
#include "logreader/RawRegisterReader.h"
#include "sim/Simulator.h"

namespace tessaline::test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

constexpr int kPort = 200;
constexpr std::uint32_t kSerial = 1234567;

// Each test starts the program itself, through startDevice() or a bare start() with no ports. The
// link comes up at 9600,N,8,1 while the simulated device talks 19200,E,8,1, so nothing answers
// until a search applies what it found or the test sets the dialog to match.
class DiagnosticWindowsTest : public ShellFixture {
protected:
    // A T054-P at 19200,E,8,1 RTU: the fifth setting the search tries from 9600,N,8,1.
    void startDevice(std::uint8_t address = 1) {
        sim::SimulatorOptions options;
        options.profile.model = *sim::parseModelName("T054-P");
        options.profile.serialNumber = kSerial;
        options.profile.line = {19200, 8, 'E', 1};
        options.profile.address = address;
        options.server.restartSilence = std::chrono::milliseconds(0);
        // The running test's name goes into the name of the virtual line, which keeps the lines of
        // different tests apart.
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        simulator_ = sim::Simulator::onVirtualLine(options, std::string("diag-") + test->name());
        start({{kPort, simulator_->portPath()}});
        // A fatal failure here leaves only this helper, so the calling test would still run on.
        ASSERT_EQ(thread().PortNumber(), kPort);
        // One try of 100 ms keeps the silent settings of a search quick. expectLinkAt9600None()
        // looks for these same two values afterwards, so change them together.
        dialog().SetRetries(1);
        dialog().SetResponseTimeout(100);
    }
    TModThread& thread() { return *window_->Modbus1().ModThread(); }
    // The user leaves the next window open (the diagnostic windows are not modal).
    void leaveOpen() {
        // The empty handler touches nothing in the window. It has to be queued before the click
        // that opens the window.
        ui_.answerForm([](forms::Form&) {});
    }
    std::vector<std::string> texts() const {
        std::vector<std::string> out;
        for (const auto& box : ui_.messages()) out.push_back(box.text);
        return out;
    }
    std::vector<std::string> results() {
        // Dereferences the window, so it may be called only once "Find device" has been opened.
        return window_->FindDeviceWindow()->memo(app::kResultMemo).lines();
    }
    // The state after a search whose result was not applied. The thread and the dialog are both
    // checked, since a search tries other settings on the way; tries and timeout must be back at
    // the values from startDevice() too.
    void expectLinkAt9600None() {
        EXPECT_EQ(thread().SettingsText(), "9600,N,8,1");
        EXPECT_EQ(dialog().GetSpeedIndex(), 3);
        EXPECT_EQ(dialog().GetParityIndex(), 0);
        EXPECT_EQ(thread().Tries(), 1);
        EXPECT_EQ(thread().ResponseTimeout(), 100);
    }

    std::unique_ptr<sim::Simulator> simulator_;
};

TEST_F(DiagnosticWindowsTest, ConnectDeviceOffersTheSearchAndIdentifiesTheDeviceFound) {
    startDevice();
    form().ShowPopups = true;
    // Answers are used up in the order they are queued, so these lines must follow the order in
    // which the boxes appear.
    ui_.answer(MsgResult::Ok);   // "There was no device found."
    ui_.answer(MsgResult::Yes);  // search the line
    ui_.answer(MsgResult::No);   // found: do not read the configuration now
    leaveOpen();
    form().button("ConnectButton").userClick();

    // Only the start of the port path is matched, as the rest of it differs from test to test.
    EXPECT_THAT(texts(), Contains(HasSubstr("No device answered at 9600,N,8,1 on COM200 (sim:")));
    ASSERT_TRUE(window_->FindDeviceWindow());
    EXPECT_TRUE(window_->FindDeviceWindow()->visible());
    EXPECT_TRUE(window_->FindDeviceWindow()->Applied());
    EXPECT_THAT(results(), Contains("Found: 19200,E,8,1 RTU, slave 1, serial number 1234567"));
    // The search stops at the first hit: the fifth of the 54 settings tried for one slave address.
    EXPECT_EQ(window_->FindDeviceWindow()->progress().done, 5);
    EXPECT_EQ(window_->FindDeviceWindow()->progress().total, 54);
    EXPECT_EQ(thread().SettingsText(), "19200,E,8,1");
    EXPECT_EQ(dialog().GetSpeedIndex(), 5);
    EXPECT_EQ(dialog().GetParityIndex(), 1);
    EXPECT_EQ(form().session().CurrentDevice.serialNumber(), static_cast<std::int32_t>(kSerial));
    EXPECT_THAT(texts(), Contains(HasSubstr("Found a device!")));
    EXPECT_TRUE(form().enabled());
    // No answer left over means that every box expected above did appear.
    EXPECT_EQ(ui_.unusedAnswers(), 0u);
}

TEST_F(DiagnosticWindowsTest, LockedSettingsAreAppliedOnlyWhenTheUserAgrees) {
    startDevice(17);
    // The link already uses the device's address, so the first pass finds it and the lock is all
    // that stands in the way.
    dialog().SetSlaveAddress(17);
    dialog().checkBox("LockCheckBox").setChecked(true);
    form().ShowPopups = true;

    // Declines applying the settings. Nothing is identified after that, so no question about
    // reading the configuration is queued.
    ui_.answer(MsgResult::No);
    leaveOpen();
    window_->FindDeviceClick(true);
    EXPECT_THAT(texts(), Contains(HasSubstr("The port settings are locked.")));
    EXPECT_THAT(results(), Contains("Not applied: the port settings are locked."));
    EXPECT_FALSE(window_->FindDeviceWindow()->Applied());
    expectLinkAt9600None();
    EXPECT_EQ(form().session().CurrentDevice.serialNumber(), model::kNoDevice);

    ui_.answer(MsgResult::Yes);
    ui_.answer(MsgResult::No);  // found: do not read the configuration now
    leaveOpen();
    window_->FindDeviceClick(true);
    EXPECT_TRUE(window_->FindDeviceWindow()->Applied());
    EXPECT_EQ(thread().SettingsText(), "19200,E,8,1");
    // Agreeing lets this one result through; the lock itself stays on.
    EXPECT_TRUE(dialog().checkBox("LockCheckBox").checked());
    EXPECT_EQ(window_->Modbus1().GetBusAddress(), 17);
    EXPECT_EQ(form().session().CurrentDevice.serialNumber(), static_cast<std::int32_t>(kSerial));
}

// Nobody answers at the link's address at any setting: the common addresses are offered,
// and the device at one of them found. Opened again, the window starts clean.
TEST_F(DiagnosticWindowsTest, NothingAtTheLinksAddressOffersTheCommonOnes) {
    // The link stays at slave 1, so the first pass over all settings finds nobody. The question
    // then names 2 and 247 but not 1, which has been tried already.
    startDevice(247);
    EXPECT_EQ(form().statusBar("Modbus1").panelText(4), "COM200 (" + simulator_->portPath() + ")");
    ui_.answer(MsgResult::Yes);  // search the common addresses
    ui_.answer(MsgResult::No);   // found: do not read the configuration now
    leaveOpen();
    window_->FindDeviceClick(true);
    EXPECT_THAT(texts(), Contains(HasSubstr("Search the slave addresses 2 and 247 at every")));
    EXPECT_THAT(results(), Contains("Found: 19200,E,8,1 RTU, slave 247, serial number 1234567"));
    EXPECT_EQ(window_->Modbus1().GetBusAddress(), 247);
    // The total covers the second pass alone: 54 settings at two addresses make 108, without the
    // 54 of the first pass.
    EXPECT_EQ(window_->FindDeviceWindow()->progress().total, 54 * 2);

    window_->FindDeviceWindow()->FormClose();
    leaveOpen();
    // Without the argument the window opens but does not start searching, so the results and the
    // progress stay empty.
    window_->FindDeviceClick();
    EXPECT_TRUE(results().empty());
    EXPECT_EQ(window_->FindDeviceWindow()->progress().total, 0);
    EXPECT_EQ(window_->FindDeviceWindow()->label(app::kTryingLabel).caption(), "");
}

TEST_F(DiagnosticWindowsTest, WithoutAnOpenPortItSaysWhatToCheck) {
    start();
    leaveOpen();
    window_->FindDeviceClick(true);
    EXPECT_THAT(results(), Contains("The port is not open: choose it in Port Setup."));
    EXPECT_THAT(results(), Contains("No device answered. Please check:"));
    EXPECT_THAT(results(), Contains("- the wiring, and the RS-485 polarity (swap A and B)"));
    EXPECT_FALSE(window_->FindDeviceWindow()->Searching());
    EXPECT_EQ(window_->FindDeviceWindow()->button(app::kSearchButton).caption(), "&Search");
}

TEST_F(DiagnosticWindowsTest, ConnectingWithoutAPortSaysWhereToChooseOne) {
    start();
    form().ShowPopups = true;
    ui_.acceptOkBoxes();
    form().button("ConnectButton").userClick();
    // ElementsAre takes exactly these two boxes in this order, so a search offered without a port
    // would fail here.
    EXPECT_THAT(texts(), ElementsAre("There was no device found.",
                                     "No port is chosen.\r\nChoose the port the device is "
                                     "wired to in Port Setup."));
    // The window is created on first use, and here nothing has asked for it.
    EXPECT_FALSE(window_->FindDeviceWindow());
}

TEST_F(DiagnosticWindowsTest, TrafficMonitorListensOnlyWhileOpen) {
    startDevice();
    // Matches the device's line by hand (index 5 is 19200, parity index 1 is even), so no search
    // is needed.
    dialog().SetSpeedIndex(5);
    dialog().SetParityIndex(1);
    EXPECT_FALSE(thread().HasTransactionObserver());
    leaveOpen();
    window_->TrafficMonitorClick();
    app::TTrafficMonitorForm& monitor = *window_->TrafficMonitorWindow();
    EXPECT_TRUE(thread().HasTransactionObserver());
    std::string copied;
    // The handler writes to a local of this test, so nothing may be copied once the test body has
    // ended.
    monitor.OnCopy = [&copied](const std::string& text) { copied = text; };

    // The length passed below is in bytes: three bytes fill this buffer and take two 16-bit
    // registers, which is why the log shows a count of 2.
    std::uint8_t value[3];
    ASSERT_EQ(modbus::resultNumber(thread().ReadHoldingRegisters(value, 1, 165, 3)), 0);
    // No device listens at slave 9, so the single try times out with result 2. The failed
    // transaction is logged like the good one.
    EXPECT_EQ(modbus::resultNumber(thread().ReadHoldingRegisters(value, 9, 165, 3)), 2);
    ASSERT_EQ(monitor.Log().rows().size(), 2u);
    EXPECT_EQ(monitor.label(app::kTrafficCountLabel).caption(), "2 transactions");

    monitor.checkBox(app::kErrorsOnlyCheck).setChecked(true);
    ASSERT_EQ(monitor.ShownRows().size(), 1u);
    EXPECT_EQ(monitor.ShownRows()[0]->slave, 9);
    monitor.button(app::kCopyButton).click();
    EXPECT_EQ(std::count(copied.begin(), copied.end(), '\n'), 2);
    EXPECT_THAT(copied, HasSubstr("\t9\t3\t165\t2\t1\tResponse Timed Out\t"));

    const std::string csv = (dir_ / "traffic.csv").string();
    ui_.answerSaveFile(csv);
    monitor.button(app::kTrafficSaveButton).click();
    std::ifstream file(csv);
    std::stringstream saved;
    saved << file.rdbuf();
    EXPECT_THAT(saved.str(), HasSubstr("Time;Slave;Function;Register;Count;Attempt;Result;"));
    EXPECT_THAT(saved.str(), HasSubstr(";9;3;165;2;1;Response Timed Out;"));

    // Pausing stops the logging, not the traffic: the next read succeeds and the log stays at two
    // rows.
    monitor.button(app::kPauseButton).click();
    ASSERT_EQ(modbus::resultNumber(thread().ReadHoldingRegisters(value, 1, 165, 3)), 0);
    EXPECT_EQ(monitor.Log().rows().size(), 2u);
    monitor.button(app::kClearButton).click();
    EXPECT_TRUE(monitor.Log().rows().empty());

    monitor.FormClose();
    // Closing hides the window without destroying it, so the reference is still valid here.
    EXPECT_FALSE(monitor.visible());
    EXPECT_FALSE(thread().HasTransactionObserver());
}

TEST_F(DiagnosticWindowsTest, RegisterReaderReadsFromTheLinksSlave) {
    startDevice();
    dialog().SetSpeedIndex(5);
    dialog().SetParityIndex(1);
    leaveOpen();
    window_->RegisterReaderClick();
    logreader::TRegisterReaderForm& reader = *window_->RegisterReaderWindow();
    EXPECT_EQ(reader.edit(logreader::kSlaveEdit).text(), "1");
    reader.edit(logreader::kRegisterEdit).setText("2");
    // The length here counts registers: 1234567 is more than 65535 and needs two of them.
    reader.edit(logreader::kLengthEdit).setText("2");
    reader.button(logreader::kReceiveButton).click();
    EXPECT_EQ(reader.edit(logreader::kDecimalEdit).text(), std::to_string(kSerial));
    // Function 16 writes registers; none served at register 2 shows that receiving only reads.
    EXPECT_EQ(simulator_->counters().served(16, 2), 0u);
}

}  // namespace
}  // namespace tessaline::test
