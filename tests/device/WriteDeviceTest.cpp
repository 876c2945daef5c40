// "Write to device" against a simulated device: what is sent, in which order, how the
// tool's link follows the device's Modbus settings, and how failures, prompts and logs go.

#include <gmock/gmock.h>

#include "app/EditorFiles.h"
#include "device/Identification.h"
#include "device/ReadDevice.h"
#include "device/WriteDevice.h"
#include "device/WritePlan.h"
#include "device/WriteVerification.h"
#include "editor/ClockButtons.h"
#include "files/ConfigurationWriter.h"
#include "forms/Button.h"
#include "forms/CheckBox.h"
#include "forms/DatePicker.h"
#include "forms/Edit.h"
#include "forms/PageControl.h"
#include "forms/RadioGroup.h"
#include "forms/ScrollBox.h"
#include "forms/StatusBar.h"
#include "forms/TabSheet.h"
#include "forms/TimePicker.h"
#include "linkui/TModConfigForm.h"
#include "model/Device.h"
#include "model/DeviceRegisters.h"
#include "support/DeviceBench.h"
#include "support/WindowWatch.h"

namespace tessaline::test {
namespace {

using device::WriteReport;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using namespace std::chrono_literals;

constexpr const char* kAllWritten = "Written all values correctly.";
constexpr const char* kSomeFailed =
    "Some values were not written correctly. Please check the WriteLog.";
constexpr const char* kRetry = "Error during communication. Please retry the operation.";
constexpr const char* kLogName = "WriteLog20240131-142503.txt";
constexpr const char* kLogHeader =
    "Model ID: T052-P_010203\r\nTool Version: Version: 1.0 (build: 0.0)\r\n"
    "Date: 2024-01-31 14:25:03\r\n\r\n";

class WriteDevice : public DeviceBench {
protected:
    // Identifies and reads a simulated device with pop-ups off; the tool's link settings
    // are the port setup dialog's, as in the main window. Pop-ups are on afterwards.
    void connect(const std::string& model, std::uint32_t serial = 1234567) {
        startDevice(model, serial);
        portSetup = std::make_unique<TModConfigForm>(&thread);
        portSetup->SetSlaveAddress(1);
        link.portSetup = portSetup.get();
        link.busAddress = [this] {
            return static_cast<std::uint8_t>(portSetup->GetSlaveAddress());
        };
        form.ShowPopups = false;
        ASSERT_TRUE(device::identifyDevice(form, link));
        ASSERT_EQ(form.session().ReadSerialNumber, static_cast<std::int32_t>(serial));
        form.ShowPopups = true;
        ui.clearRecords();
        alreadySent_ = faults->sent().size();
    }
    WriteReport write() { return device::writeConfiguration(form, link, writeOptions); }
    WriteReport writeAccepting() {
        ui.acceptOkBoxes();
        return write();
    }

    // The requests sent since connect(), all or the writes to some registers.
    std::vector<SentRequest> sent() const {
        const std::vector<SentRequest> all = faults->sent();
        return {all.begin() + static_cast<long>(alreadySent_), all.end()};
    }
    std::vector<SentRequest> writesTo(std::initializer_list<std::uint16_t> regs) const {
        std::vector<SentRequest> found;
        for (const SentRequest& r : sent()) {
            if (r.function == kWriteFunction &&
                std::find(regs.begin(), regs.end(), r.reg) != regs.end()) {
                found.push_back(r);
            }
        }
        return found;
    }
    static SentRequest written(std::uint16_t reg, std::uint64_t value) {
        return {kWriteFunction, reg, value};
    }

    std::string activePage() const { return form.pageControl("PageControl1").activePage()->name(); }
    // Whatever way a write ended.
    void expectEnded() const {
        EXPECT_FALSE(form.Updating);
        EXPECT_FALSE(form.session().LogHeaderWritten);
        EXPECT_TRUE(form.enabled());
        EXPECT_EQ(form.scrollBox("ScrollBox1").scrolledTo(), nullptr);
        for (forms::TabSheet* page : form.pageControl("PageControl1").pages()) {
            EXPECT_EQ(page->highlighted(), page->name() == activePage()) << page->name();
        }
    }

    std::unique_ptr<TModConfigForm> portSetup;

private:
    std::size_t alreadySent_ = 0;
};

// Values a user might change on the pages of each family; edits of hidden pages are left.
void editConfiguration(forms::TDorvelForm& form) {
    const std::pair<const char*, const char*> edits[] = {
        {"CommDelayEdit", "25"},
        {"FlowratePulsesEdit", "12"},
        {"DisplayBargraphEdit", "123456"},
        {"FlowmeterAFilterEdit", "5"},
        {"FrequencyEdit3", "1500"},
        {"FactorEdit3", "1010000"},
        {"PercEdit2", "2500"},
        {"FactorAEdit2", "990000"},
        {"AnalogMinEdit", "1000"},
        {"AnalogMaxEdit", "90000"},
        {"PulseAmountEdit", "250"},
        {"OthersTagEdit", "4711"},
        {"OthersPasswordEdit", "1234"},
    };
    for (const auto& [name, text] : edits) form.edit(name).setText(text);
    // The K-factors the unit type shows (spans on analog-input models), with their decimals.
    const std::tuple<const char*, const char*, const char*> kFactors[] = {
        {"TotalKFactorBox", "TotalKFactorDecimalsGroup", "TotalKFactorEdit"},
        {"TotalASpanBox", "TotalASpanDecimalsGroup", "TotalASpanEdit"},
        {"FlowrateKFactorBox", "FlowrateKFactorDecimalsGroup", "FlowrateKFactorEdit"},
        {"FlowrateASpanBox", "FlowrateASpanDecimalsGroup", "FlowrateASpanEdit"},
        {"FlowmeterKFactorBox", "FlowmeterKFactorDecimalsGroup", "FlowmeterKFactorEdit"},
    };
    for (const auto& [box, decimals, edit] : kFactors) {
        if (!form.control(box).visible()) continue;
        form.radioGroup(decimals).setItemIndex(2);
        form.edit(edit).setText("2500");
    }
    for (const char* group : {"TotalDecimalsGroup", "TotalADecimalsGroup", "PulseDecimalsGroup"}) {
        form.radioGroup(group).setItemIndex(2);
    }
    form.radioGroup("DisplayFunctionGroup").setItemIndex(1);
    form.timePicker("DataLogDaily1").setTime(7h + 30min);
}

TEST_F(WriteDevice, AWriteOfEachFamilyReadsBackAsTheSameConfiguration) {
    struct Case {
        const char* model;
        // The K-factor of the simulated device's unit type: the flowmeter's on pulse-input
        // models ("Auto volume"), the total's span on analog-input ones.
        std::uint16_t kFactorRegister, decimalsRegister;
        std::size_t entryWrites;
    };
    for (const Case& c : {Case{"T054-P-QD", 1046, 1049, 15}, Case{"T054-A", 34, 37, 15},
                          Case{"T052-A", 34, 37, 0}, Case{"T052-P", 1046, 1049, 0}}) {
        SCOPED_TRACE(c.model);
        connect(c.model);
        editConfiguration(form);
        const files::WriteRequest request{form.session().CurrentDevice.modelId(), "=", false, "",
                                          ""};
        const std::string edited = app::configurationText(form, request);

        const WriteReport report = writeAccepting();
        EXPECT_TRUE(report.succeeded);
        EXPECT_EQ(report.parametersFailed, 0);
        EXPECT_EQ(messageTexts(), std::vector<std::string>{kAllWritten});
        EXPECT_EQ(status(), " Status: values were written correctly to the device.");
        EXPECT_TRUE(files().empty()) << "a clean write leaves no log";
        expectEnded();
        // The placeholder goes before the decimals, the K-factor after them.
        EXPECT_THAT(writesTo({c.kFactorRegister, c.decimalsRegister}),
                    ElementsAre(written(c.kFactorRegister, device::KFactorPlaceholder),
                                written(c.decimalsRegister, 2), written(c.kFactorRegister, 2500)));
        EXPECT_EQ(writesTo({model::kPointValueRegister}).size(), c.entryWrites);
        // Calibration, trim, identity and clock are never written unless asked.
        EXPECT_TRUE(writesTo({102, 103, 120, 122, 160, 162, 165, 173, 2, 176}).empty());

        // Read back over an editor that holds other values.
        form.edit("OthersTagEdit").setText("1");
        form.edit("AnalogMinEdit").setText("2");
        form.radioGroup("PulseDecimalsGroup").setItemIndex(0);
        form.ShowPopups = false;
        EXPECT_TRUE(device::readConfiguration(form, link).succeeded);
        EXPECT_EQ(app::configurationText(form, request), edited);
    }
}

TEST_F(WriteDevice, SendsNothingUnlessTheDeviceLastReadAnswers) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
        const char* message;
        const char* pageAfter;
    };
    const Case cases[] = {
        {"no read yet", [this] { startDevice("T052-P"); }, "No device found.",
         "ConfigurationSheet"},
        {"no answer",
         [this] {
             connect("T052-P");
             faults->fail(kReadFunction, model::kSerialNumberRegister, 0);
         },
         "Unable to communicate with device.", "DisplaySheet"},
        {"another device",
         [this] {
             connect("T054-P", 4321);
             startDevice("T054-P", 1234);
         },
         "Found a device with a different serialnumber!\r\nExpected: 4321 Found: 0001234"
         "\r\nPlease go to the configuration page to identify this new device.",
         "ConfigurationSheet"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        faults->clear();
        c.arrange();
        if (form.tabSheet("DisplaySheet").visible()) {
            form.pageControl("PageControl1").setActivePage(form.tabSheet("DisplaySheet"));
        }
        ui.clearRecords();
        const WriteReport report = writeAccepting();
        EXPECT_FALSE(report.started);
        EXPECT_TRUE(writesTo({14, 1051, 32, 48, 64, 145}).empty());
        ASSERT_EQ(ui.messages().size(), 1u);
        EXPECT_EQ(ui.messages()[0].text, c.message);
        EXPECT_EQ(ui.messages()[0].title, "Write Device");
        EXPECT_EQ(ui.messages()[0].icon, MsgIcon::Error);
        EXPECT_EQ(activePage(), c.pageAfter);
        expectEnded();
    }
}

TEST_F(WriteDevice, SendsThePasswordOnlyWhenThereIsOne) {
    connect("T052-P");
    form.edit("OthersPasswordEdit").setText("");
    EXPECT_TRUE(writeAccepting().succeeded);
    EXPECT_TRUE(writesTo({168}).empty());

    form.edit("OthersPasswordEdit").setText("0");
    EXPECT_TRUE(writeAccepting().succeeded);
    EXPECT_THAT(writesTo({168}), ElementsAre(written(168, 0)));
}

TEST_F(WriteDevice, RefusesATextThatHoldsNoNumberBeforeSendingAnything) {
    connect("T052-P");
    for (const char* text : {"12a4", "-1", "65536"}) {
        SCOPED_TRACE(text);
        form.edit("OthersPasswordEdit").setText(text);
        const std::size_t before = faults->sent().size();
        ui.clearRecords();
        const WriteReport report = writeAccepting();
        EXPECT_FALSE(report.started);
        EXPECT_EQ(faults->sent().size(), before) << "not even the serial check";
        EXPECT_EQ(messageTexts(),
                  std::vector<std::string>{"Others - Password must hold a whole number from 0 to "
                                           "65535. Nothing was written to the device."});
        expectEnded();
    }
}

TEST_F(WriteDevice, RowsFollowWhatTheEditorShows) {
    connect("T052-P");  // "Auto volume": the flowmeter's K-factor is shown, the total's not
    form.edit("AnalogFilterEdit").setText("0");
    form.control("TotalKFactorDecimalsGroup").setVisible(true);
    form.control("FlowmeterKFactorDecimalsGroup").setVisible(false);
    form.edit("FlowmeterKFactorEdit").setText("4321");
    EXPECT_TRUE(writeAccepting().succeeded);
    EXPECT_THAT(writesTo({127}), ElementsAre(written(127, 1))) << "a filter of 0 is sent as 1";
    EXPECT_THAT(writesTo({34, 37}), ElementsAre(written(37, 0)))
        << "a hidden K-factor box writes neither placeholder nor K-factor";
    EXPECT_THAT(writesTo({1046, 1049}),
                ElementsAre(written(1046, device::KFactorPlaceholder), written(1046, 4321)))
        << "a hidden decimals group skips only the decimals";
}

TEST_F(WriteDevice, TheToolsLinkFollowsTheDevicesModbusPage) {
    struct Case {
        const char* name;
        int speed, mode, dataBits, parity;
        const char* address;
        bool locked;
        bool succeeds;  // the closing runtime read found the device
        int toolSpeed, toolDataBits, toolParity, toolAddress;
        bool toolRtu;
    };
    const Case cases[] = {
        {"9600 HP", 4, 1, 0, 0, "1", false, true, 3, 0, 0, 1, true},
        {"new address and parity", 3, 1, 0, 1, "7", false, true, 3, 0, 1, 7, true},
        // Seven data bits only carry ASCII frames.
        {"19200 ASCII 7E1", 5, 2, 1, 1, "1", false, true, 5, 1, 1, 1, false},
        // Locked, the dialog keeps its line settings; a new address alone stays reachable.
        {"locked", 3, 1, 0, 0, "9", true, true, 3, 0, 0, 9, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        connect("T052-P");
        portSetup->checkBox("LockCheckBox").setChecked(c.locked);
        form.radioGroup("CommunicSpeedGroup").setItemIndex(c.speed);
        form.radioGroup("CommunicProtocolGroup").setItemIndex(c.mode);
        form.radioGroup("CommunicDatabitsGroup").setEnabled(true);
        form.radioGroup("CommunicDatabitsGroup").setItemIndex(c.dataBits);
        form.radioGroup("CommunicParityGroup").setItemIndex(c.parity);
        form.edit("CommunicAddressEdit").setText(c.address);
        form.ShowPopups = false;
        const WriteReport report = writeAccepting();
        EXPECT_EQ(report.succeeded, c.succeeds);
        // The tool follows each setting at once: what comes after the mode leaves in
        // ASCII frames, which the recording port passes by.
        EXPECT_THAT(writesTo({144, 145, 146}),
                    ElementsAre(written(144, static_cast<std::uint64_t>(c.speed)),
                                written(145, std::stoull(c.address)),
                                written(146, static_cast<std::uint64_t>(c.mode))));
        EXPECT_EQ(served(kWriteFunction, 1272), c.succeeds ? 1u : 0u);
        EXPECT_EQ(portSetup->GetSpeedIndex(), c.toolSpeed);
        EXPECT_EQ(portSetup->GetDataBitsIndex(), c.toolDataBits);
        EXPECT_EQ(portSetup->GetParityIndex(), c.toolParity);
        EXPECT_EQ(portSetup->GetSlaveAddress(), c.toolAddress);
        EXPECT_EQ(portSetup->IsRtu(), c.toolRtu);
        EXPECT_EQ(thread.SpeedIndex(), c.toolSpeed);
    }
}

// RTU frames always have 8 data bits: a change of protocol takes the data bits along on
// the device and on the tool's link, and the device is read at its new settings at once.
TEST_F(WriteDevice, ProtocolAndDataBitsChangeTogether) {
    struct Step {
        const char* name;
        int mode, dataBits;
        bool dataBitsOpen;
        bool toolRtu;
        int toolDataBits;
    };
    const Step steps[] = {
        {"RTU to ASCII 7", 2, 1, true, false, 1},
        // The locked choice may still show the 7 bits the device had.
        {"ASCII 7 to RTU", 1, 1, false, true, 0},
        {"RTU to ASCII 8", 2, 0, true, false, 0},
        {"ASCII 8 to RTU", 1, 0, false, true, 0},
    };
    connect("T052-P");
    form.ShowPopups = false;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        form.radioGroup("CommunicProtocolGroup").setItemIndex(step.mode);
        form.radioGroup("CommunicDatabitsGroup").setItemIndex(step.dataBits);
        form.radioGroup("CommunicDatabitsGroup").setEnabled(step.dataBitsOpen);
        const std::uint64_t before = served(kWriteFunction, 1271);
        EXPECT_TRUE(writeAccepting().succeeded);
        EXPECT_EQ(served(kWriteFunction, 1271), before + 1);
        EXPECT_EQ(portSetup->IsRtu(), step.toolRtu);
        EXPECT_EQ(portSetup->GetDataBitsIndex(), step.toolDataBits);
        EXPECT_TRUE(device::readConfiguration(form, link).succeeded);
        std::uint64_t held = 9;
        EXPECT_EQ(modbus::resultNumber(link.read(1271, 1, held)), 0);
        EXPECT_EQ(held, static_cast<std::uint64_t>(step.toolDataBits)) << "what a backup holds";
    }
}

// Mode "Off" goes last on the Modbus page; nothing is expected after it.
TEST_F(WriteDevice, SwitchingModbusOffAsksFirstAndSaysHowToReachTheDeviceAgain) {
    connect("T052-P");
    form.radioGroup("CommunicProtocolGroup").setItemIndex(0);
    form.radioGroup("CommunicDatabitsGroup").setEnabled(true);
    form.radioGroup("CommunicParityGroup").setItemIndex(1);
    form.markConfigurationModified();
    const std::string question =
        "After this write the device will no longer answer on this link (Modbus off). Continue?";
    ui.answer(MsgResult::No);
    EXPECT_FALSE(write().started);
    EXPECT_EQ(messageTexts(), std::vector<std::string>{question});
    EXPECT_EQ(ui.messages()[0].buttons, MsgButtons::YesNo);
    EXPECT_TRUE(sent().empty());

    ui.clearRecords();
    ui.answer(MsgResult::Yes);
    const WriteReport report = writeAccepting();
    EXPECT_TRUE(report.succeeded);
    EXPECT_EQ(report.leftLink, "Modbus off");
    EXPECT_FALSE(report.verified);
    EXPECT_THAT(writesTo({144, 145, 146, 1271, 1272}),
                ElementsAre(written(144, 3), written(145, 1), written(1271, 0), written(1272, 1),
                            written(146, 0)));
    EXPECT_EQ(sent().back(), written(146, 0)) << "no runtime read, no read-back";
    EXPECT_EQ(messageTexts(),
              (std::vector<std::string>{
                  question,
                  "The configuration was written. The device no longer answers on this link "
                  "(Modbus off), so its runtime values were not read and nothing was read back. "
                  "To reach it again, switch Modbus on at the device itself (Mode RTU or ASCII); "
                  "it then answers at 9600,E,8,1, address 1."}));
    EXPECT_FALSE(form.ConfigurationModified());
    expectEnded();
}

// Link settings that are locked cannot follow a new speed: the device stops answering
// after it, so the rest of the Modbus page is not sent, and the message says so.
TEST_F(WriteDevice, ASettingTheLinkCannotFollowEndsTheWriteThere) {
    connect("T052-P");
    portSetup->checkBox("LockCheckBox").setChecked(true);
    form.radioGroup("CommunicSpeedGroup").setItemIndex(5);
    form.edit("CommunicAddressEdit").setText("9");
    form.markConfigurationModified();
    form.ShowPopups = false;
    const WriteReport report = writeAccepting();
    EXPECT_TRUE(report.succeeded);
    EXPECT_EQ(report.leftLink, "speed 19200: the link settings are locked");
    EXPECT_THAT(writesTo({144, 145, 146, 1271, 1272}), ElementsAre(written(144, 5)));
    EXPECT_EQ(sent().back(), written(144, 5));
    EXPECT_EQ(messageTexts(),
              std::vector<std::string>{
                  "The configuration was written up to Modbus - Speed; the 4 Modbus setting(s) "
                  "after it could not be sent. The device no longer answers on this link (speed "
                  "19200: the link settings are locked), so its runtime values were not read and "
                  "nothing was read back. To reach it again, set the link to 19200,N,8,1 RTU, "
                  "address 1."});
    EXPECT_TRUE(form.ConfigurationModified());
    expectEnded();
}

// The line pulled out at several points of a write: the user is asked once and stops,
// the log names the parameter that went unanswered, the editor keeps its changes unless
// everything was sent, and once the line is back the next write works.
TEST_F(WriteDevice, TheLineLostAtSeveralPointsOfAWrite) {
    connect("T052-P");
    writeOptions.verify = false;
    ASSERT_TRUE(writeAccepting().succeeded);
    const std::vector<SentRequest> whole = sent();
    const auto position = [&whole](auto found) { return static_cast<int>(found - whole.begin()); };
    const auto isWrite = [](const SentRequest& r) { return r.function == kWriteFunction; };
    const int firstValue = position(std::ranges::find_if(whole, isWrite));
    const int modbusPage = position(std::ranges::find(whole, written(144, 3)));
    const int closingRead = position(std::find_if(whole.rbegin(), whole.rend(), isWrite).base());
    struct Case {
        const char* name;
        int answered;  // requests answered before the line is lost
        std::vector<std::string> messages;
        const char* logged;  // the parameter in the write log; none when empty
        bool clean;
    };
    const std::string prompt = "to device. Do you wish to continue the operation?";
    const Case cases[] = {
        {"at the serial check", 0, {"Unable to communicate with device."}, "", false},
        {"on the first value", firstValue, {prompt, kRetry}, "Modbus - Communication Delay", false},
        {"on the Modbus page", modbusPage, {prompt, kRetry}, "Modbus - Speed", false},
        {"at the closing read", closingRead, {kRetry}, "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui.clearRecords();
        form.markConfigurationModified();
        if (c.messages.size() > 1) ui.answer(MsgResult::No);  // stop at the prompt
        faults->silenceAfter(c.answered);
        const WriteReport report = writeAccepting();
        EXPECT_FALSE(report.succeeded);
        ASSERT_EQ(messageTexts().size(), c.messages.size());
        for (std::size_t i = 0; i < c.messages.size(); ++i)
            EXPECT_THAT(messageTexts()[i], HasSubstr(c.messages[i]));
        if (*c.logged) {
            const std::string log = fileText(kLogName);
            const std::size_t line = log.find("\r\n" + std::string(c.logged) + ", Value: ");
            ASSERT_NE(line, std::string::npos) << log;
            EXPECT_THAT(log.substr(line), HasSubstr(", Error: Response Timed Out\r\n"));
        } else {
            EXPECT_FALSE(std::filesystem::exists(kLogName));
        }
        EXPECT_EQ(form.ConfigurationModified(), !c.clean);
        expectEnded();
        std::filesystem::remove(kLogName);

        faults->clear();
        ui.clearRecords();
        EXPECT_TRUE(writeAccepting().succeeded);
        EXPECT_EQ(messageTexts(), std::vector<std::string>{kAllWritten});
    }
}

// In RTU the data bits' choice is locked and may still show the 7 bits of an earlier ASCII
// setting; RTU frames have 8 data bits, and that is what goes.
TEST_F(WriteDevice, AnRtuDeviceIsWrittenEightDataBitsWhateverItsLockedChoiceShows) {
    connect("T052-P");
    form.radioGroup("CommunicDatabitsGroup").setItemIndex(1);
    form.radioGroup("CommunicDatabitsGroup").setEnabled(false);
    EXPECT_TRUE(writeAccepting().succeeded);
    EXPECT_THAT(writesTo({1271}), ElementsAre(written(1271, 0)));
}

TEST_F(WriteDevice, TheDeviceClockIsWrittenOnceWhenAskedAndTheDateAlways) {
    connect("T054-P-QD");
    form.datePicker("pickDate").setDate(std::chrono::year{2024} / 2 / 29);
    EXPECT_TRUE(writeAccepting().succeeded);
    EXPECT_TRUE(writesTo({176}).empty());
    EXPECT_THAT(writesTo({179}), ElementsAre(written(179, 240229)));
    form.datePicker("pickDate").setDate(std::chrono::year{2024} / 1 / 31);

    forms::TimePicker& picker = form.timePicker("pickTime");
    forms::Button& button = form.button("btnUpdateTime");
    const auto readDeviceClock = [this] {
        std::uint64_t hhmmss = 0;
        EXPECT_EQ(modbus::resultNumber(link.read(176, 4, hhmmss)), 0);
        return hhmmss;
    };
    // "Use local time" sends the PC's time of the write, not of the click, and the clock
    // then rests: a later write leaves it running.
    editor::toggleClockSetting(form);
    editor::toggleClockSetting(form);
    ui.setNow(ui.now() + 5min);
    EXPECT_TRUE(writeAccepting().succeeded);
    EXPECT_THAT(writesTo({176}), ElementsAre(written(176, 143003)));
    EXPECT_FALSE(form.TimeResetRequested);
    EXPECT_FALSE(picker.enabled());
    EXPECT_EQ(picker.time(), 14h + 30min + 3s);
    EXPECT_EQ(button.caption(), "Reset time");
    EXPECT_TRUE(writeAccepting().succeeded);
    EXPECT_EQ(writesTo({176}).size(), 1u);

    // A time entered by hand goes once, and the device's clock runs on from it.
    editor::toggleClockSetting(form);
    picker.setTime(13h + 5min + 9s);
    EXPECT_TRUE(writeAccepting().succeeded);
    EXPECT_THAT(writesTo({176}), ElementsAre(written(176, 143003), written(176, 130509)));
    EXPECT_FALSE(form.TimeResetRequested);
    const std::uint64_t deviceClock = readDeviceClock();
    EXPECT_GE(deviceClock, 130509u);
    EXPECT_LT(deviceClock, 130559u);

    // A clock that did not get through is still asked for; a read of the device, which
    // shows the device's own clock, takes the request back.
    editor::toggleClockSetting(form);
    picker.setTime(8h);
    faults->fail(kWriteFunction, 176, 0, 1);
    ui.answer(MsgResult::Yes);
    writeAccepting();
    EXPECT_TRUE(form.TimeResetRequested);
    EXPECT_EQ(served(kWriteFunction, 176), 2u);
    EXPECT_TRUE(writeAccepting().succeeded);
    EXPECT_EQ(served(kWriteFunction, 176), 3u);
    EXPECT_LT(readDeviceClock(), 80100u);
    editor::toggleClockSetting(form);
    form.ShowPopups = false;
    EXPECT_TRUE(device::readConfiguration(form, link).succeeded);
    EXPECT_FALSE(form.TimeResetRequested);
    EXPECT_EQ(button.caption(), "Reset time");
    EXPECT_TRUE(writeAccepting().succeeded);
    EXPECT_EQ(served(kWriteFunction, 176), 3u);
}

TEST_F(WriteDevice, FailedParametersAreLoggedAndTheUserMayGoOn) {
    connect("T052-P");
    form.radioGroup("FlowrateUnitGroup").setItemIndex(3);
    faults->fail(kWriteFunction, 48, 2);   // Flowrate - Unit
    faults->fail(kWriteFunction, 170, 0);  // Others - Tagnumber: no answer
    form.edit("OthersTagEdit").setText("77");
    ui.answer(MsgResult::Yes);
    ui.answer(MsgResult::Yes);
    const WriteReport report = writeAccepting();
    EXPECT_TRUE(report.succeeded);
    EXPECT_EQ(report.parametersFailed, 2);
    ASSERT_EQ(ui.messages().size(), 3u);
    EXPECT_EQ(ui.messages()[0].text,
              "Unable to write Flowrate - Unit to device. Do you wish to continue the "
              "operation?\nErrorcode: 2, Illegal data address");
    EXPECT_EQ(ui.messages()[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(ui.messages()[2].text, kSomeFailed);
    EXPECT_EQ(fileText(kLogName),
              std::string(kLogHeader) +
                  "Flowrate - Unit, Value: 3, Error: 2, Illegal data address\r\n"
                  "Others - Tagnumber, Value: 77, Error: Response Timed Out\r\n");
    expectEnded();
}

// Only a write that sent every value leaves the editor without unsaved changes.
TEST_F(WriteDevice, AFullWriteLeavesNoUnsavedChanges) {
    connect("T052-P");
    form.markConfigurationModified();
    faults->fail(kWriteFunction, 170, 0, 1);  // Others - Tagnumber: no answer, once
    ui.answer(MsgResult::Yes);
    EXPECT_EQ(writeAccepting().parametersFailed, 1);
    EXPECT_TRUE(form.ConfigurationModified());
    EXPECT_EQ(writeAccepting().parametersFailed, 0);
    EXPECT_FALSE(form.ConfigurationModified());
}

// An adapter unplugged half way through the write stops it with one message, as in the
// read; once it is back the next write goes through.
TEST_F(WriteDevice, ALostPortStopsTheWriteAndIsOpenedAgainByTheNextOne) {
    connect("T052-P");
    faults->unplugAfter(5);  // the serial check and four values
    const WriteReport report = writeAccepting();
    EXPECT_FALSE(report.succeeded);
    EXPECT_EQ(report.parametersFailed, 1);
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].title, "Port lost");
    EXPECT_THAT(ui.messages()[0].text, HasSubstr("The port COM200 (faulty:"));

    faults->plugIn();
    ui.clearRecords();
    EXPECT_TRUE(writeAccepting().succeeded);
    EXPECT_FALSE(thread.PortLost());
}

TEST_F(WriteDevice, StoppingAtAPromptEndsTheWriteAndTheNextOneStartsAfresh) {
    connect("T052-P");
    faults->fail(kWriteFunction, 64, 3, 1);  // Display - Function, once
    ui.answer(MsgResult::No);
    const WriteReport report = writeAccepting();
    EXPECT_FALSE(report.succeeded);
    EXPECT_TRUE(writesTo({96, 112, 128, 139, 144}).empty()) << "no page after the Display page";
    EXPECT_EQ(messageTexts().back(), kRetry);
    EXPECT_EQ(ui.messages().back().title, "Write Device");
    EXPECT_EQ(status(),
              " Status: values were not written correctly to the device. Please re-write the "
              "values.");
    EXPECT_EQ(fileText(kLogName),
              std::string(kLogHeader) +
                  "Display - Function, Value: 0, Error: 3, Illegal data value \r\n");
    expectEnded();

    // A clean run says so; a failing one starts its own header in the same second's file.
    ui.clearRecords();
    EXPECT_TRUE(writeAccepting().succeeded);
    EXPECT_EQ(messageTexts(), std::vector<std::string>{kAllWritten});
    faults->fail(kWriteFunction, 139, 2, 1);  // Others - Keylock
    ui.answer(MsgResult::Yes);
    EXPECT_TRUE(writeAccepting().succeeded);
    const std::string log = fileText(kLogName);
    EXPECT_EQ(log.find(kLogHeader, 1), log.rfind(kLogHeader)) << "two headers";
    EXPECT_THAT(log, ::testing::EndsWith(std::string(kLogHeader) +
                                         "Others - Keylock, Value: 1, Error: 2, Illegal data "
                                         "address\r\n"));
}

TEST_F(WriteDevice, AFailedEntrySelectionIsReportedOnceAndItsValueNotSent) {
    connect("T054-A");
    faults->fail(kWriteFunction, model::kPointSelectRegister, 2, 1);
    form.ShowPopups = false;
    const WriteReport report = write();
    EXPECT_TRUE(report.succeeded);
    EXPECT_EQ(report.parametersFailed, 1);
    EXPECT_EQ(writesTo({model::kPointValueRegister}).size(), 14u);
    EXPECT_THAT(fileText("WriteLog20240131-142503.txt"),
                ::testing::EndsWith("\r\n\r\nLinearization - Edit1, Value: 0, Error: 2, Illegal "
                                    "data address\r\n"));
    EXPECT_TRUE(ui.messages().empty()) << "no prompt and no summary without pop-ups";
}

TEST_F(WriteDevice, AFailedClosingReadFailsTheWriteEvenWithoutPopups) {
    connect("T052-A");
    faults->fail(kReadFunction, model::kTotalRegister, 2);
    form.ShowPopups = false;
    const WriteReport report = writeAccepting();
    EXPECT_TRUE(report.started);
    EXPECT_FALSE(report.succeeded);
    EXPECT_EQ(report.parametersFailed, 0);
    EXPECT_EQ(messageTexts(), std::vector<std::string>{kRetry});
    EXPECT_TRUE(files().empty());
    expectEnded();

    // Without a runtime page there is no closing read to fail.
    form.tabSheet("RuntimeSheet").setVisible(false);
    const SentRequest totalRead{kReadFunction, model::kTotalRegister, 0};
    const auto totalReads = [&] { return std::ranges::count(sent(), totalRead); };
    const auto before = totalReads();
    EXPECT_TRUE(writeAccepting().succeeded);
    EXPECT_EQ(totalReads(), before);
}

TEST_F(WriteDevice, AsksFirstWhenPopupsAreOn) {
    connect("T052-A");
    ui.answer(MsgResult::Cancel);
    EXPECT_FALSE(device::askAndWriteConfiguration(form, link, writeOptions).started);
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].text,
              "This will change the configuration in the device.\r\n\r\nDo you wish to continue?");
    EXPECT_EQ(ui.messages()[0].title, "Write to device");
    EXPECT_EQ(ui.messages()[0].icon, MsgIcon::Question);
    EXPECT_EQ(ui.messages()[0].buttons, MsgButtons::OkCancel);
    EXPECT_TRUE(sent().empty());

    form.ShowPopups = false;
    ui.clearRecords();
    EXPECT_TRUE(device::askAndWriteConfiguration(form, link, writeOptions).succeeded);
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(WriteDevice, TheWindowFollowsTheWriteAndReturnsToItsPage) {
    connect("T052-P");
    form.pageControl("PageControl1").setActivePage(form.tabSheet("PulseSheet"));
    WindowWatch watch(form);
    writeAccepting();
    EXPECT_EQ(watch.windowEnabled, (std::vector<bool>{false, true}));
    EXPECT_EQ(watch.pages, (std::vector<std::string>{"TotalSheet", "FlowrateSheet", "DisplaySheet",
                                                     "FlowmeterSheet", "AnalogSheet", "PulseSheet",
                                                     "OthersSheet", "CommunicationSheet",
                                                     "RuntimeSheet", "PulseSheet"}));
    EXPECT_EQ(activePage(), "PulseSheet");
    // Only the Others and Modbus pages of this model show their writes control by control
    // (the data bits of an RTU device go as 8 bits from their locked choice, which takes no
    // focus).
    EXPECT_THAT(watch.focus,
                ElementsAre("OthersPasswordEdit", "OthersKeylockGroup", "OthersTagEdit",
                            "CommunicSpeedGroup", "CommunicAddressEdit", "CommunicProtocolGroup",
                            "CommunicParityGroup"));
    EXPECT_THAT(watch.captions,
                ::testing::IsSupersetOf({"OthersKeylockGroup on", "OthersKeylockGroup off"}));
    const int total = 36;
    ASSERT_GE(watch.statusTexts.size(), 3u);
    EXPECT_EQ(watch.statusTexts[0], " Status: writing values to the device...");
    EXPECT_EQ(watch.statusTexts[1], device::writeProgressText(1, total));
    EXPECT_THAT(watch.statusTexts, ::testing::Contains(device::writeProgressText(total, total)));
    // The written values are read back after the closing runtime read (not the K-factor
    // placeholder).
    EXPECT_EQ(watch.statusTexts[watch.statusTexts.size() - 2],
              device::verifyProgressText(total - 1, total - 1));
    expectEnded();
}

}  // namespace
}  // namespace tessaline::test
