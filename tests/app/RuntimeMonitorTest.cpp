// The runtime monitor of the program put together, against a simulated device on COM200,
// its ticks driven by the fake clock.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <thread>

#include "DeviceShell.h"
#include "editor/Presentation.h"
#include "editor/UnitTexts.h"
#include "forms/Button.h"
#include "forms/CheckBox.h"
#include "forms/ComboBox.h"
#include "forms/Label.h"
#include "forms/RadioGroup.h"
#include "forms/StatusBar.h"

namespace tessaline::test {
namespace {

using RuntimeMonitor = DeviceShell;

// The simulated T054-P's own units and decimals.
const std::string kHeader =
    "Time;Flow rate (L / Min, 0 decimals);Total (L, 0 decimals);Accumulated total (L, 0 "
    "decimals);Battery status;Error status";

// Runs the monitor of a connected program by moving a fake clock, so that the number of samples
// and their times are exact. Switching the monitor on takes a sample at once, and each interval
// that passes takes another. A recording can be started while the monitor runs and gets the
// samples from then on, so the one taken at switching on is not in the file. The tests compare the
// sample counts, the status text, the file and the history with each other.
std::vector<std::string> lines(const std::filesystem::path& file) {
    // Binary mode keeps the "\r" of each line on all platforms; the expected lines therefore end
    // in "\r".
    std::ifstream in(file, std::ios::binary);
    std::vector<std::string> result;
    for (std::string line; std::getline(in, line);) result.push_back(line);
    return result;
}

// The last field keeps the line's "\r". An empty field after a closing semicolon would not be
// returned, as getline finds nothing more to read there.
std::vector<std::string> fields(const std::string& line) {
    std::vector<std::string> result;
    std::stringstream in(line);
    for (std::string field; std::getline(in, field, ';');) result.push_back(field);
    return result;
}

TEST_F(RuntimeMonitor, SamplesEveryIntervalOnlyWhileSwitchedOn) {
    connect();
    EXPECT_TRUE(monitorSwitch().enabled());
    EXPECT_FALSE(recordSwitch().enabled());
    // The simulator's count of served requests is the measure of silence: with the monitor off,
    // ten seconds must not add one.
    const std::uint64_t idle = served();
    ui_.advance(std::chrono::seconds(10));
    EXPECT_EQ(served(), idle);
    EXPECT_EQ(ui_.runningTimers(), 0);

    monitorSwitch().userClick();
    ASSERT_TRUE(monitor().running());
    EXPECT_EQ(monitor().interval(), std::chrono::seconds(1));
    EXPECT_EQ(monitor().samples(), 1);  // the first at once
    ui_.advance(std::chrono::seconds(3));
    // One sample at once and three after 1, 2 and 3 seconds make four.
    EXPECT_EQ(monitor().samples(), 4);
    EXPECT_EQ(monitor().history().points().size(), 4u);
    EXPECT_EQ(status(), " Status: monitoring operator values: 4 samples, 0 failed.");

    // Changing the interval takes no extra sample: the next second brings two, at 0.5 s and 1 s,
    // so 4 + 2 = 6.
    form().comboBox("MonitorIntervalBox").userSelect(0);  // 0.5 s
    ui_.advance(std::chrono::seconds(1));
    EXPECT_EQ(monitor().samples(), 6);

    monitorSwitch().userClick();
    EXPECT_FALSE(monitor().running());
    EXPECT_EQ(ui_.runningTimers(), 0);
    EXPECT_EQ(status(), " Status: monitor stopped after 6 samples, 0 failed.");
    // Counted again after stopping, so that a timer still at work would show up as traffic.
    const std::uint64_t stopped = served();
    ui_.advance(std::chrono::seconds(10));
    EXPECT_EQ(served(), stopped);
    EXPECT_TRUE(ui_.messages().empty());
}

TEST_F(RuntimeMonitor, RecordsEverySampleAsShown) {
    connect();
    monitorSwitch().userClick();
    const std::filesystem::path file = dir_.path() / "values.csv";
    // The answer must be waiting before the switch is clicked, because the click asks for the file
    // name.
    ui_.answerSaveFile(file.string());
    recordSwitch().userClick();
    ASSERT_TRUE(monitor().recording());
    ui_.advance(std::chrono::seconds(2));
    // The tool now asks another address, so the sample at 10:30:03 gets no reply. That is one
    // failure, too few to stop the monitor.
    silenceDevice(true);
    ui_.advance(std::chrono::seconds(1));  // a failed sample writes no line
    silenceDevice(false);
    ui_.advance(std::chrono::seconds(1));

    std::vector<std::string> written = lines(file);
    // The heading and the samples at 1, 2 and 4 seconds; the time missing between them shows the
    // failed one.
    ASSERT_EQ(written.size(), 4u);
    EXPECT_EQ(written[0], kHeader + "\r");
    EXPECT_EQ(fields(written[1])[0], "2024-03-15T10:30:01.000+00:00");
    EXPECT_EQ(fields(written[2])[0], "2024-03-15T10:30:02.000+00:00");
    EXPECT_EQ(fields(written[3])[0], "2024-03-15T10:30:04.000+00:00");
    const std::vector<std::string> last = fields(written[3]);
    ASSERT_EQ(last.size(), 6u);
    // The labels still show the last sample, so the file must hold the same texts, digit for
    // digit.
    EXPECT_EQ(last[1], form().label("FlowrateValueLabel").caption());
    EXPECT_EQ(last[2], form().label("TotalValueLabel").caption());
    EXPECT_EQ(last[3], form().label("AccTotalValueLabel").caption());
    EXPECT_EQ(last[4], "1");
    EXPECT_EQ(last[5], "0\r");

    // Switching the monitor off ends the recording with the file complete; a new
    // recording appends without a second header.
    monitorSwitch().userClick();
    EXPECT_FALSE(recordSwitch().checked());
    EXPECT_FALSE(recordSwitch().enabled());
    // The monitor takes its first sample at 10:30:04, before the recording is on again. The next,
    // at 10:30:05, is the one line added: 4 + 1 = 5.
    monitorSwitch().userClick();
    ui_.answerSaveFile(file.string());
    recordSwitch().userClick();
    ui_.advance(std::chrono::seconds(1));
    written = lines(file);
    EXPECT_EQ(written.size(), 5u);
    EXPECT_EQ(written[4].rfind("2024-03-15T10:30:05", 0), 0u);
}

// A clear of the total is part of what is being recorded: the monitor keeps going and the
// recording says when the total went back to zero.
TEST_F(RuntimeMonitor, ClearTotalKeepsMonitorAndRecordingAndIsNoted) {
    connect();
    monitorSwitch().userClick();
    const std::filesystem::path file = dir_.path() / "values.csv";
    ui_.answerSaveFile(file.string());
    recordSwitch().userClick();
    ui_.advance(std::chrono::seconds(1));
    // The clear happens at 10:30:01, after that second's sample, so its note comes between the
    // samples of 1 and 2 seconds.
    form().button("ClearTotalButton").userClick();
    EXPECT_TRUE(monitor().running());
    EXPECT_TRUE(monitor().recording());
    EXPECT_EQ(status(), " Status: total value was cleared correctly.");
    ui_.advance(std::chrono::seconds(1));

    const std::vector<std::string> written = lines(file);
    // Heading, sample, note, sample. The note has just a time and a text, so a reader of the file
    // cannot count on six fields in each line.
    ASSERT_EQ(written.size(), 4u);
    EXPECT_EQ(written[2], "2024-03-15T10:30:01.000+00:00;Total cleared\r");
    EXPECT_EQ(fields(written[3])[0], "2024-03-15T10:30:02.000+00:00");
    EXPECT_TRUE(ui_.messages().empty());
}

// Another configuration in the editor (a file, a restored backup) does not change what
// the device counts in: its values keep the device's units and decimals.
TEST_F(RuntimeMonitor, RuntimeValuesKeepTheDevicesUnitsWhateverTheEditorHolds) {
    connect();
    // Taken right after connecting, when the captions still come from the device's own
    // configuration.
    const std::string flowUnit = form().label("FlowrateUnitLabel").caption();
    const std::string totalUnit = form().label("TotalUnitLabel").caption();
    forms::RadioGroup& totalUnits = form().radioGroup("TotalUnitGroup");
    // Picks an index that differs from the present one: 1 becomes 2, anything else becomes 1.
    // Otherwise the test could pass without a change of unit.
    totalUnits.setItemIndex(totalUnits.itemIndex() == 1 ? 2 : 1);
    // Three decimals in the editor would put a point into the total if the monitor used them; the
    // search for '.' below relies on this.
    form().radioGroup("TotalDecimalsGroup").setItemIndex(3);
    form().radioGroup("FlowrateDecimalsGroup").setItemIndex(2);
    editor::UpdateValues(form());
    EXPECT_NE(editor::TotalUnitText(form()), totalUnit);  // the editor's own captions follow

    monitorSwitch().userClick();
    const std::filesystem::path file = dir_.path() / "values.csv";
    ui_.answerSaveFile(file.string());
    recordSwitch().userClick();
    ui_.advance(std::chrono::seconds(1));
    EXPECT_EQ(form().label("TotalUnitLabel").caption(), totalUnit);
    EXPECT_EQ(form().label("FlowrateUnitLabel").caption(), flowUnit);
    const std::string total = form().label("TotalValueLabel").caption();
    EXPECT_EQ(total.find('.'), std::string::npos) << total;
    EXPECT_EQ(lines(file)[0], kHeader + "\r");
    const app::TrendPoint last = monitor().history().points().back();
    // The history holds the total as a number. With no decimals the shown text is the same whole
    // number, so the two can be compared as text.
    EXPECT_EQ(std::to_string(static_cast<std::uint64_t>(last.total)), total);
}

TEST_F(RuntimeMonitor, ARecordFileThatCannotBeWrittenIsRefused) {
    connect();
    monitorSwitch().userClick();
    ui_.acceptOkBoxes();
    // The folder does not exist, so the file cannot be opened. The box that reports it is accepted
    // by the line above.
    ui_.answerSaveFile((dir_.path() / "missing" / "values.csv").string());
    recordSwitch().userClick();
    EXPECT_FALSE(monitor().recording());
    EXPECT_FALSE(recordSwitch().checked());
    ASSERT_EQ(ui_.messages().size(), 1u);
    EXPECT_EQ(ui_.messages()[0].title, "Monitor");
    EXPECT_EQ(ui_.messages()[0].text.rfind("Unable to record to ", 0), 0u);

    // The user cancels the file dialog: the switch goes back off and the monitor runs on.
    ui_.answerSaveFile(std::nullopt);
    recordSwitch().userClick();
    EXPECT_FALSE(recordSwitch().checked());
    EXPECT_TRUE(monitor().running());
}

TEST_F(RuntimeMonitor, ThreeFailuresInARowStopTheMonitor) {
    connect();
    monitorSwitch().userClick();
    silenceDevice(true);
    // The sample at switching on succeeded; those at 1 and 2 seconds fail, which gives 3 samples,
    // 2 failed.
    ui_.advance(std::chrono::seconds(2));
    EXPECT_EQ(status(), " Status: monitoring operator values: 3 samples, 2 failed.");
    silenceDevice(false);
    // The success at 3 seconds starts the count in a row afresh, while the total of failures stays
    // at 2.
    ui_.advance(std::chrono::seconds(1));  // the row is broken
    silenceDevice(true);
    // Failures at 4 and 5 seconds: four in all, but two in a row, so the monitor still runs and no
    // box has come up.
    ui_.advance(std::chrono::seconds(2));
    EXPECT_TRUE(monitor().running());
    EXPECT_TRUE(ui_.messages().empty());

    ui_.acceptOkBoxes();
    // The failure at 6 seconds is the third in a row and stops the monitor. Failures in all: 2 + 3
    // = 5.
    ui_.advance(std::chrono::seconds(1));
    EXPECT_FALSE(monitor().running());
    EXPECT_FALSE(monitorSwitch().checked());
    EXPECT_EQ(ui_.runningTimers(), 0);
    EXPECT_EQ(monitor().failures(), 5);
    ASSERT_EQ(ui_.messages().size(), 1u);
    EXPECT_EQ(ui_.messages()[0].text,
              "The monitor stopped: the device did not answer three times in a row.");
    EXPECT_EQ(ui_.messages()[0].title, "Monitor");
    EXPECT_EQ(ui_.messages()[0].icon, MsgIcon::Error);
}

TEST_F(RuntimeMonitor, StopsBeforeAnotherDeviceOperationAndOnRelease) {
    connect();
    monitorSwitch().userClick();
    // Reading the values by hand stops the monitor first, and the status line is that of the read,
    // not of the stop.
    form().button("RefeshButton").userClick();
    EXPECT_FALSE(monitor().running());
    EXPECT_EQ(status(), " Status: operator values were read correctly from the device.");

    monitorSwitch().userClick();
    ASSERT_TRUE(monitor().running());
    // The same button connects and releases. Releasing also empties the history, so that the next
    // device starts with no points of this one.
    form().button("ConnectButton").userClick();  // "Release device"
    EXPECT_FALSE(monitor().running());
    EXPECT_EQ(ui_.runningTimers(), 0);
    EXPECT_FALSE(monitorSwitch().enabled());
    EXPECT_TRUE(monitor().history().points().empty());
}

// A click handled while a sample waits for its reply runs once the sample is done.
TEST_F(RuntimeMonitor, AnOperationAskedForDuringASampleWaitsForIt) {
    // The delay in the device's reply gives the tool time to handle events during a sample, which
    // is when the click has to arrive.
    connect(std::chrono::milliseconds(10));
    monitorSwitch().userClick();
    // The click is handed over from another thread. Joining that thread before the clock moves
    // means the click is queued, not yet run, when the next sample falls due.
    std::thread user(
        [this] { ui_.runOnUiThread([this] { form().button("RefeshButton").userClick(); }); });
    user.join();
    ui_.advance(std::chrono::seconds(1));
    EXPECT_FALSE(monitor().running());
    // No failure shows that the sample was finished and not cut short; the read came after it and
    // stopped the monitor.
    EXPECT_EQ(monitor().failures(), 0);
    EXPECT_EQ(status(), " Status: operator values were read correctly from the device.");
    EXPECT_TRUE(ui_.messages().empty());
}

TEST_F(RuntimeMonitor, StartsOnlyAfterARead) {
    connect();
    // Puts the session back to "nothing read" while the device stays connected. The monitor then
    // refuses with a box and its switch goes back off.
    form().session().ReadSerialNumber = -1;
    ui_.acceptOkBoxes();
    monitorSwitch().userClick();
    EXPECT_FALSE(monitor().running());
    EXPECT_FALSE(monitorSwitch().checked());
    ASSERT_EQ(ui_.messages().size(), 1u);
    EXPECT_EQ(ui_.messages()[0].title, "Monitor");
}

}  // namespace
}  // namespace tessaline::test
