// "Read device" against a simulated device: what is read, in which order, what the editor
// shows afterwards, and how failures, prompts and logs go.

#include <gmock/gmock.h>

#include "device/Identification.h"
#include "device/ParameterControls.h"
#include "device/ReadDevice.h"
#include "editor/ConfigurationEditWatch.h"
#include "editor/UnreadMarks.h"
#include "forms/DatePicker.h"
#include "forms/Edit.h"
#include "forms/GroupBox.h"
#include "forms/Label.h"
#include "forms/PageControl.h"
#include "forms/RadioGroup.h"
#include "forms/StatusBar.h"
#include "forms/TabSheet.h"
#include "forms/TimePicker.h"
#include "model/Device.h"
#include "model/DeviceRegisters.h"
#include "support/DeviceBench.h"
#include "support/WindowWatch.h"

namespace tessaline::test {
namespace {

using device::ReadReport;
using ::testing::EndsWith;
using ::testing::HasSubstr;

// Runs device::readConfiguration on a simulated device and checks the requests sent, the values
// shown in the editor, the report, the messages and the log. A test first identifies a device,
// since a read without one is refused, then sets device values and faults, and only then reads.
// The read checks the serial number first, goes through the parameters page by page and ends with
// the runtime values. In the report, started is false when it stops before the first parameter,
// and succeeded may be true although single parameters failed.
constexpr const char* kAllRead = "Read out all values correctly.";
constexpr const char* kSomeFailed =
    "Some values were not read correctly. Please check the ReadLog.";
constexpr const char* kRetry = "Error during communication. Please retry the operation.";
constexpr const char* kLogName = "ReadLog20240131-142503.txt";

class ReadDevice : public DeviceBench {
protected:
    // Identifies the device without reading it (pop-ups on, the question answered No).
    void identify(const std::string& model, std::uint32_t serial = 1234567) {
        // The call also makes this device the one that answers from now on, which the swap test
        // uses to change devices behind the editor's back.
        startDevice(model, serial);
        ui.answer(MsgResult::No);
        // ASSERT leaves only this helper when it fails, not the calling test.
        ASSERT_TRUE(device::identifyDevice(form, link));
        // Drops the identification question from the records, so that the message counts in a test
        // cover the read alone.
        ui.clearRecords();
    }
    ReadReport read() { return device::readConfiguration(form, link); }
    // The state a read must leave however it ends. A header flag left set would make the next log
    // start without its header, and a window left disabled could not be used.
    void expectFlagsClear() const {
        EXPECT_FALSE(form.Updating);
        EXPECT_FALSE(form.LoadingValues);
        EXPECT_FALSE(form.session().LogHeaderWritten);
        EXPECT_TRUE(form.enabled());
    }
};

TEST_F(ReadDevice, FullReadOfADataLoggingT054TakesNinetyTransactions) {
    identify("T054-P-QD");
    ui.acceptOkBoxes();
    // Taken after the identification, whose own requests would otherwise be counted with the read.
    const std::uint64_t before = served();
    const ReadReport report = read();
    // 54 registers take one request each and 15 points two each, a write to select the point and a
    // read of its value: 54 + 30 = 84. The other 6, the serial number check among them, are not
    // counted as parameters.
    EXPECT_EQ(served() - before, 90u);
    EXPECT_TRUE(report.succeeded);
    EXPECT_EQ(report.parametersRead, 69);  // 54 registers and 15 points
    EXPECT_EQ(report.parametersFailed, 0);
    EXPECT_EQ(served(kWriteFunction, model::kPointSelectRegister), 15u);
    EXPECT_EQ(served(kReadFunction, model::kPointValueRegister), 15u);
    EXPECT_EQ(messageTexts(), std::vector<std::string>{kAllRead});
    EXPECT_EQ(status(), " Status: values were read correctly from the device.");
    EXPECT_EQ(form.pageControl("PageControl1").activePage()->name(), "ConfigurationSheet");
    // The read highlights pages as it goes; at the end only the page it returns to may still be
    // marked.
    EXPECT_TRUE(form.tabSheet("ConfigurationSheet").highlighted());
    EXPECT_FALSE(form.tabSheet("OthersSheet").highlighted());
    EXPECT_EQ(form.session().ReadSerialNumber, 1234567);
    EXPECT_TRUE(files().empty()) << "a clean read leaves no log";
    expectFlagsClear();
}

TEST_F(ReadDevice, EveryModelReadsOnlyTheRegistersOfItsPages) {
    struct Case {
        const char* model;
        std::uint64_t transactions;
        std::uint64_t pointSelections;
        bool linearisation, datalog, pulseTotal;
    };
    // Data logging adds 6 transactions on either family: 52 to 58 and 84 to 90. From T052-P to
    // T054-P there are 32 more, 30 of them for the 15 points.
    const Case cases[] = {
        {"T052-A", 49, 0, false, false, false},  {"T052-U", 49, 0, false, false, false},
        {"T052-P", 52, 0, false, false, true},   {"T052-P-QD", 58, 0, false, true, true},
        {"T054-A", 80, 15, true, false, false},  {"T054-P", 84, 15, true, false, true},
        {"T054-P-QD", 90, 15, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model);
        identify(c.model);
        ui.acceptOkBoxes();
        // The form is shared by the cases, so a lock left by one read must not carry over into the
        // next.
        form.radioGroup("CommunicDatabitsGroup").setEnabled(true);
        const std::uint64_t before = served();
        EXPECT_TRUE(read().succeeded);
        EXPECT_EQ(served() - before, c.transactions);
        // Compared without a count taken before, unlike the total: the check relies on the counts
        // per register starting at zero with each startDevice. Otherwise the second T054 would
        // show 30.
        EXPECT_EQ(served(kWriteFunction, model::kPointSelectRegister), c.pointSelections);
        EXPECT_EQ(served(kReadFunction, 1038) > 0, c.linearisation);     // Linearization - Enabled
        EXPECT_EQ(served(kReadFunction, 576) > 0, c.datalog);            // Log Interval
        EXPECT_EQ(served(kReadFunction, 1051), c.pulseTotal ? 2u : 0u);  // read twice on P
        EXPECT_EQ(served(kReadFunction, 98) > 0, !c.pulseTotal);         // Flowmeter - Formula
    }
}

TEST_F(ReadDevice, ShowsEveryEncodingAndKeepsTheValuesReadAsTags) {
    identify("T054-P-QD", 12345);
    setDeviceValue(168, 2, 42);                         // Others - Password
    // A time of day is held as hours times 100 plus minutes, so 730 must show as 7:30.
    setDeviceValue(578, 2, 730);                        // Datalogging - Daily 1
    // Points are selected from 0 but the controls are numbered from 1, so 3 ends up in
    // FrequencyEdit4 and FactorEdit4.
    setDeviceValue(model::kPointSelectRegister, 1, 3);  // point 4
    // One value holds both halves of a point: the frequency in the low 24 bits and the factor
    // above them, here 100 and 10.
    setDeviceValue(model::kPointValueRegister, 6, (10ull << 24) | 100);
    setDeviceValue(34, 3, 1234567);       // Total - K-Factor
    setDeviceValue(32, 1, 3);             // Total - Unit
    faults->fail(kReadFunction, 179, 2);  // Datalogging - Date
    // A day other than the one in the log names, so the picker can only show it by taking today's
    // date at the time of the read.
    ui.setNow(std::chrono::sys_days{std::chrono::year{2024} / 3 / 15});
    form.ShowPopups = false;

    const ReadReport report = read();
    EXPECT_EQ(report.parametersFailed, 1);
    EXPECT_EQ(form.edit("OthersSerialEdit").text(), "0012345");
    EXPECT_EQ(form.edit("OthersModelEdit").text(), "T054-P-QD");
    // The whole three-byte version, as identification shows it.
    EXPECT_EQ(form.edit("OthersVersionEdit").text(), "01:02:03");
    EXPECT_EQ(form.edit("OthersPasswordEdit").text(), "0042");
    // The tag keeps the plain number 42, while the text is padded to the four digits 0042.
    EXPECT_EQ(form.edit("OthersPasswordEdit").tag(), 42);
    EXPECT_EQ(form.timePicker("DataLogDaily1").time(),
              std::chrono::hours(7) + std::chrono::minutes(30));
    EXPECT_EQ(form.datePicker("pickDate").date(), std::chrono::year{2024} / 3 / 15)
        << "a date that could not be read shows today";
    EXPECT_EQ(form.edit("FrequencyEdit4").text(), "100");
    EXPECT_EQ(form.edit("FactorEdit4").text(), "10");
    EXPECT_EQ(form.edit("FrequencyEdit4").tag(), 100);
    EXPECT_EQ(form.edit("FactorEdit4").tag(), 10);
    EXPECT_EQ(form.edit("TotalKFactorEdit").text(), "1234567");
    EXPECT_EQ(form.edit("TotalKFactorEdit").tag(), 1234567);
    EXPECT_EQ(form.radioGroup("TotalUnitGroup").itemIndex(), 3);
    EXPECT_EQ(form.radioGroup("TotalUnitGroup").tag(), 3);
    EXPECT_EQ(form.radioGroup("LinearisationFactorGroup").itemIndex(), 0);
    EXPECT_FALSE(form.timePicker("pickTime").enabled()) << "the clock stays locked";
    EXPECT_EQ(form.label("lblBatteryStatus").caption(), "1 - Battery power normal");
}

// The register is still read for what the device holds (a write of 8 bits changes a 7 that
// is left from ASCII), but the locked choice keeps showing 8 bits and the count leaves it out.
TEST_F(ReadDevice, SkipsTheDataBitsOfAnRtuDeviceWhileTheirChoiceIsLocked) {
    identify("T054-P-QD");
    setDeviceValue(1271, 1, 1);  // Modbus - Databits: 7, ignored in RTU
    ui.acceptOkBoxes();
    form.radioGroup("CommunicDatabitsGroup").setEnabled(false);
    const std::uint64_t before = served();
    const ReadReport report = read();
    // The lock saves no request: the total is the same as for an unlocked read, and only the
    // parameter count drops, from 69 to 68.
    EXPECT_EQ(served() - before, 90u);
    EXPECT_EQ(served(kReadFunction, 1271), 1u);
    EXPECT_EQ(report.parametersRead, 68);
    EXPECT_EQ(form.radioGroup("CommunicDatabitsGroup").itemIndex(), 0);
    ASSERT_TRUE(form.session().LastReadRegisters);
    // The session keeps the 1 the device sent, although the choice on the page still shows index
    // 0.
    EXPECT_EQ(form.session().LastReadRegisters->values.at({1271, -1}), 1u);
}

// A lock left from an RTU configuration must not hide the data bits of a device that now
// reports ASCII: they are read, so that a write cannot send back a value never read.
TEST_F(ReadDevice, ReadsTheDataBitsOfADeviceThatLeftRtu) {
    identify("T052-P");
    setDeviceValue(146, 1, 2);  // Modbus - Mode: ASCII
    // The link has to follow the mode and data bits just set in the device, because both ends must
    // frame alike for the read to be answered.
    thread.SetFraming(modbus::Framing::Ascii);
    setDeviceValue(1271, 1, 1);  // Modbus - Databits: 7
    thread.ApplyDataBits(1);
    form.radioGroup("CommunicDatabitsGroup").setEnabled(false);
    // Starting from index 0 makes sure that the 1 expected below can only have come from the
    // device.
    form.radioGroup("CommunicDatabitsGroup").setItemIndex(0);
    ui.acceptOkBoxes();
    EXPECT_TRUE(read().succeeded);
    EXPECT_EQ(served(kReadFunction, 1271), 1u);
    EXPECT_EQ(form.radioGroup("CommunicDatabitsGroup").itemIndex(), 1);
    EXPECT_EQ(form.radioGroup("CommunicProtocolGroup").itemIndex(), 2);
}

TEST_F(ReadDevice, StopsAtADeviceSwappedSinceItsIdentification) {
    identify("T054-P", 4321);
    // A second device takes the place of the first without being identified, so the session still
    // expects 4321.
    startDevice("T054-P", 1234);
    ui.acceptOkBoxes();
    const std::uint64_t before = served();
    const ReadReport report = read();
    EXPECT_FALSE(report.started);
    // The one request is the serial number check; the mismatch stops the read before any parameter
    // is touched.
    EXPECT_EQ(served() - before, 1u);
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].text,
              "Found a device with a different serialnumber!\r\nExpected: 4321 Found: 0001234"
              "\r\nPlease go to the configuration page to identify this new device.");
    EXPECT_EQ(ui.messages()[0].title, "Read Device");
    EXPECT_EQ(form.pageControl("PageControl1").activePage()->name(), "ConfigurationSheet");
    expectFlagsClear();
}

TEST_F(ReadDevice, RefusesWithoutADeviceOrAnAnswer) {
    ui.acceptOkBoxes();
    // Nothing has been identified yet, so the read is refused. The second half of the test has an
    // identified device that no longer answers, which gives a different message.
    EXPECT_FALSE(read().started);
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].text, "No device was found.");
    EXPECT_EQ(ui.messages()[0].title, "Error");
    identify("T052-A");
    ui.acceptOkBoxes();
    faults->fail(kReadFunction, model::kSerialNumberRegister, 0);
    EXPECT_FALSE(read().started);
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].text, "Unable to communicate with device.");
    EXPECT_EQ(ui.messages()[0].title, "Communication error");
    expectFlagsClear();
}

TEST_F(ReadDevice, FailedParametersAreLoggedAndTheUserMayGoOn) {
    identify("T054-P");
    faults->fail(kReadFunction, 48, 2);  // Flowrate - Unit
    faults->fail(kReadFunction, 50, 0);  // Flowrate - Decimals: no answer
    // One Yes for each failing register; the closing message is an OK box.
    ui.answer(MsgResult::Yes);
    ui.answer(MsgResult::Yes);
    ui.acceptOkBoxes();
    const ReadReport report = read();
    // Succeeded means that the read ran to its end; the two failures show in parametersFailed and
    // in the closing message.
    EXPECT_TRUE(report.succeeded);
    EXPECT_EQ(report.parametersFailed, 2);
    ASSERT_EQ(ui.messages().size(), 3u);
    EXPECT_EQ(ui.messages()[0].text,
              "Unable to read Flowrate - Unit from device. Do you wish to continue the "
              "operation?\nErrorcode: 2, Illegal data address");
    EXPECT_EQ(ui.messages()[0].title, "Communication error");
    EXPECT_EQ(ui.messages()[0].buttons, MsgButtons::YesNo);
    // The time-out is named as such, not by the exception code of the failure before.
    EXPECT_EQ(ui.messages()[1].text,
              "Unable to read Flowrate - Decimals from device. Do you wish to continue the "
              "operation?\nErrorcode: Response Timed Out");
    EXPECT_EQ(ui.messages()[2].text, kSomeFailed);
    EXPECT_EQ(form.radioGroup("FlowrateUnitGroup").itemIndex(), 0) << "a failed read shows 0";
    EXPECT_EQ(fileText(kLogName),
              "Model ID: T054-P_010203\r\nTool Version: Version: 1.0 (build: 0.0)\r\n"
              "Date: 2024-01-31 14:25:03\r\n\r\n"
              "Flowrate - Unit, Value: 0, Error: 2, Illegal data address\r\n"
              "Flowrate - Decimals, Value: 0, Error: Response Timed Out\r\n");
    expectFlagsClear();

    // The next read starts afresh and, running clean, says so.
    faults->clear();
    // Without this the three messages of the first read would still be in the list compared below.
    ui.clearRecords();
    EXPECT_TRUE(read().succeeded);
    EXPECT_EQ(messageTexts(), std::vector<std::string>{kAllRead});
}

TEST_F(ReadDevice, StoppingAtAPromptKeepsWhatWasReadAndLeavesTheRestAlone) {
    identify("T054-P");
    form.edit("CommDelayEdit").setText("old");
    setDeviceValue(1051, 1, 2);  // Flowmeter - Conversion
    // The controls start with values that differ from the device's, so that a control the read has
    // filled can be told from one it left alone.
    form.radioGroup("FlowmeterConversionGroup").setItemIndex(0);
    form.radioGroup("TotalUnitGroup").setItemIndex(5);
    form.radioGroup("TotalDecimalsGroup").setItemIndex(2);
    faults->fail(kReadFunction, 32, 3);  // Total - Unit, the third parameter
    ui.answer(MsgResult::No);
    ui.acceptOkBoxes();
    const ReadReport report = read();
    EXPECT_FALSE(report.succeeded);
    // The communication delay and the conversion come before the failing third parameter.
    EXPECT_EQ(report.parametersRead, 2);
    EXPECT_EQ(form.edit("CommDelayEdit").text(), "15");
    EXPECT_EQ(form.radioGroup("FlowmeterConversionGroup").itemIndex(), 2);
    // When the user stops, the failed parameter keeps its old 5; the 0 for an unread value is put
    // in only when the read goes on. The decimals after it were never reached and keep their 2.
    EXPECT_EQ(form.radioGroup("TotalUnitGroup").itemIndex(), 5);
    EXPECT_EQ(form.radioGroup("TotalDecimalsGroup").itemIndex(), 2);
    ASSERT_EQ(ui.messages().size(), 2u);
    EXPECT_THAT(ui.messages()[0].text, EndsWith("\nErrorcode: 3, Illegal data value "));
    EXPECT_EQ(ui.messages()[1].text, kRetry);
    EXPECT_EQ(ui.messages()[1].title, "Read Device");
    EXPECT_EQ(
        status(),
        " Status: values were not read correctly from the device. Please re-read the values.");
    // Stopping half way must also take the highlight off the page that was being read.
    EXPECT_FALSE(form.tabSheet("TotalSheet").highlighted());
    expectFlagsClear();
}

TEST_F(ReadDevice, WithoutPopupsEveryFailureIsLoggedAndTheReadNeverStops) {
    identify("T052-P");
    form.ShowPopups = false;
    faults->fail(kReadFunction, 96, 2);   // Flowmeter - Signal
    faults->fail(kReadFunction, 170, 4);  // Others - Tagnumber
    const ReadReport report = read();
    EXPECT_TRUE(report.succeeded);
    // Neither failure asks and the end is not announced, so the log and the report are the only
    // traces of what went wrong.
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_EQ(report.parametersFailed, 2);
    const std::string log = fileText(kLogName);
    EXPECT_THAT(log, HasSubstr("Flowmeter - Signal, Value: 0, Error: 2, Illegal data address\r\n"));
    EXPECT_THAT(
        log, HasSubstr("Others - Tagnumber, Value: 0, Error: 4, Failure in associated device\r\n"));
}

TEST_F(ReadDevice, AFailedRuntimeReadFailsTheRead) {
    identify("T052-A");
    faults->fail(kReadFunction, model::kTotalRegister, 2);
    ui.acceptOkBoxes();
    const ReadReport report = read();
    EXPECT_FALSE(report.succeeded);
    // The runtime values are not parameters: their failure is not counted and writes no log, but
    // it does make the whole read fail.
    EXPECT_EQ(report.parametersFailed, 0);
    EXPECT_EQ(messageTexts(), std::vector<std::string>{kRetry});
    EXPECT_TRUE(files().empty());
}

// An adapter unplugged half way through: the port is closed, the read stops with one
// message naming the port, and the next read opens the same port again once it is back.
TEST_F(ReadDevice, ALostPortStopsTheReadAndIsOpenedAgainByTheNextOne) {
    identify("T052-P");
    faults->unplugAfter(5);  // the serial check and four parameters
    ui.acceptOkBoxes();
    const ReadReport report = read();
    EXPECT_FALSE(report.succeeded);
    EXPECT_EQ(report.parametersRead, 4);
    // The fifth parameter meets the lost port and counts as failed. Those after it are not tried,
    // so they appear neither in the counts nor in the log.
    EXPECT_EQ(report.parametersFailed, 1);
    // The port message replaces both the question for the failed parameter and the closing retry
    // message.
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].title, "Port lost");
    EXPECT_EQ(ui.messages()[0].icon, MsgIcon::Warning);
    EXPECT_THAT(messageTexts()[0], HasSubstr("The port COM200 (faulty:"));
    EXPECT_THAT(messageTexts()[0], HasSubstr("is lost: No such device"));
    EXPECT_FALSE(thread.IsPortOpen());
    const std::string log = fileText(kLogName);
    // Four line ends belong to the header, its blank line included, and one to the single failed
    // parameter.
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 4 + 1);
    expectFlagsClear();

    // Still away: the next read says so once and reads nothing.
    ui.clearRecords();
    // The failed attempt to reopen the port ends the call before the serial number check.
    EXPECT_FALSE(read().started);
    ASSERT_EQ(messageTexts().size(), 1u);
    EXPECT_THAT(messageTexts()[0], HasSubstr("could not be opened again: No such device"));

    // Back: the next read opens the port by its path and reads everything.
    faults->plugIn();
    ui.clearRecords();
    EXPECT_TRUE(read().succeeded);
    EXPECT_TRUE(thread.IsPortOpen());
    EXPECT_FALSE(thread.PortLost());
    EXPECT_EQ(messageTexts(), std::vector<std::string>{kAllRead});
}

// The 0 put in for a value that could not be read is marked (caption in the error colour,
// a tooltip with the reason) until the value is read, or the user edits it.
TEST_F(ReadDevice, UnreadValuesStayMarkedUntilReadOrEdited) {
    identify("T054-P");
    // Has to exist before the edit further down: it is what notices the user's change and takes
    // the mark off. The name is not used again, but the object must live to the end of the test.
    const editor::ConfigurationEditWatch edits(form);
    form.ShowPopups = false;
    faults->fail(kReadFunction, 48, 2);   // Flowrate - Unit, a hidden group in a unit box
    faults->fail(kReadFunction, 170, 0);  // Others - Tagnumber, an edit
    ASSERT_EQ(read().parametersFailed, 2);
    const forms::Control& unitBox = form.control("FlowrateUnitGroupBox");
    // An edit is marked on the frame around it, which captionFrame finds.
    const forms::Control& tagBox = *device::captionFrame(form, form.edit("OthersTagEdit"));
    EXPECT_EQ(unitBox.fontColour(), editor::kUnreadColour);
    EXPECT_EQ(unitBox.hint(), "Flowrate - Unit: not read (2, Illegal data address)");
    EXPECT_EQ(tagBox.fontColour(), editor::kUnreadColour);
    EXPECT_EQ(tagBox.hint(), "Others - Tagnumber: not read (Response Timed Out)");
    EXPECT_EQ(form.session().UnreadValues.size(), 2u);

    // Goes through the user's path, not setText, because it is an edit by the user that clears a
    // mark. The mark on the unit box must stay.
    form.edit("OthersTagEdit").userSetText("25");
    EXPECT_EQ(tagBox.fontColour(), forms::Colour{});
    EXPECT_EQ(tagBox.hint(), "");
    EXPECT_EQ(unitBox.fontColour(), editor::kUnreadColour);

    faults->clear();
    EXPECT_TRUE(read().succeeded);
    EXPECT_EQ(unitBox.fontColour(), forms::Colour{});
    EXPECT_EQ(unitBox.hint(), "");
    // Reading a value again takes it out of the list, so nothing is left to mark once a read runs
    // clean.
    EXPECT_TRUE(form.session().UnreadValues.empty());
}

TEST_F(ReadDevice, TheWindowFollowsTheReadWhileItIsDisabled) {
    identify("T052-P");
    ui.acceptOkBoxes();
    // Must be in place before the read, since it records changes as they happen.
    WindowWatch watch(form);
    read();
    EXPECT_EQ(watch.windowEnabled, (std::vector<bool>{false, true}));
    // Pages come in the order of the parameters, so FlowmeterSheet appears twice. The runtime page
    // is last before the return to the configuration page.
    EXPECT_EQ(watch.pages, (std::vector<std::string>{
                               "FlowmeterSheet", "TotalSheet", "FlowrateSheet", "DisplaySheet",
                               "FlowmeterSheet", "AnalogSheet", "PulseSheet", "CommunicationSheet",
                               "OthersSheet", "RuntimeSheet", "ConfigurationSheet"}));
    // Hidden unit groups mark their visible unit box; edits the box around them.
    EXPECT_THAT(watch.captions,
                ::testing::IsSupersetOf({"TotalUnitGroupBox on", "TotalUnitGroupBox off",
                                         "TotalKFactorBox on", "CommDelayBox on"}));
    EXPECT_THAT(watch.focus, ::testing::IsSupersetOf({"TotalKFactorEdit", "OthersTagEdit"}));
    // Guards the indexing below, which uses the first two texts and the last but one.
    ASSERT_GE(watch.statusTexts.size(), 3u);
    EXPECT_EQ(watch.statusTexts[0], " Status: reading values from the device...");
    EXPECT_EQ(watch.statusTexts[1], device::readProgressText(1, 46));
    // The last text is the result of the read, so the final progress text stands just before it. A
    // T052-P has 46 parameters, and the count must reach the full number.
    EXPECT_EQ(watch.statusTexts[watch.statusTexts.size() - 2], device::readProgressText(46, 46));
}

}  // namespace
}  // namespace tessaline::test
