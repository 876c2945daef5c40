// "Restart device", "Factory reset", "Set calibration value" and the device clock's
// buttons against a simulated device.

#include <gtest/gtest.h>

#include "device/Calibration.h"
#include "device/DeviceRestart.h"
#include "editor/ClockButtons.h"
#include "forms/Button.h"
#include "forms/DatePicker.h"
#include "forms/Edit.h"
#include "forms/StatusBar.h"
#include "forms/TimePicker.h"
#include "model/Device.h"
#include "model/DeviceRegisters.h"
#include "support/DeviceBench.h"

namespace tessaline::test {
namespace {

// The port setup as the commands see it: a chosen port, and the settings they set.
class RecordingPortSetup : public device::PortSetup {
public:
    // Any number other than 0 counts as a chosen port; a test sets 0 to stand for none.
    int port = 200;
    std::vector<std::string> calls;

    int GetPortNumber() override { return port; }
    // The entries are added in a fixed order, and kFactoryLine is compared with them as a whole
    // list, so a change of order or wording here has to be made there too.
    void ApplyLine(const modbus::LineIndexes& line, modbus::Framing framing) override {
        calls.push_back("speed " + std::to_string(line.speed));
        calls.push_back("data bits " + std::to_string(line.dataBits));
        calls.push_back("parity " + std::to_string(line.parity));
        calls.push_back("stop bits " + std::to_string(line.stopBits));
        calls.push_back(std::string("protocol ") + (framing == modbus::Framing::Rtu ? "1" : "0"));
    }
};

// These are indexes into the lists of line settings and not the settings themselves: speed 3 is an
// entry's position, not a baud rate.
const std::vector<std::string> kFactoryLine = {"speed 3", "data bits 0", "parity 0", "stop bits 0",
                                               "protocol 1"};

class DeviceCommands : public DeviceBench {
protected:
    // Starts the device but does not identify it, so the session still has no serial number. A
    // test that finds 1234567 there afterwards knows that the command under test ran the
    // identification. With a restart silence of 0 the device answers at once after a restart.
    void startQuickDevice(std::uint32_t serial = 1234567) {
        sim::SimulatorOptions options;
        options.profile.model = *sim::parseModelName("T054-P-QD");  // answers the probe
        options.profile.serialNumber = serial;
        options.server.restartSilence = std::chrono::milliseconds(0);
        startDevice(options);
        form.ShowPopups = false;
    }
    std::string status() const {
        return form.statusBar("StatusBar1").panelText(forms::TDorvelForm::kStatusPanel);
    }

    RecordingPortSetup port;
    // A member rather than a constant, so that a test can put in codes the device refuses.
    model::CommandCodes codes;
};

TEST_F(DeviceCommands, RestartWaitsWithoutBlockingAndIdentifiesAgain) {
    startQuickDevice();
    device::restartDevice(form, link, port, codes);
    EXPECT_EQ(served(kWriteFunction, model::kCommandRegister), 1u);
    // The wait is recorded by the bench's user interface, so the test checks its length and that
    // there was exactly one.
    EXPECT_EQ(ui.pauses(), std::vector{device::kRestartWait});
    EXPECT_EQ(form.session().CurrentDevice.serialNumber(), 1234567);
    EXPECT_TRUE(form.session().DeviceIdentified);
    EXPECT_TRUE(form.enabled());
    // A restart leaves the line settings alone, unlike a factory reset.
    EXPECT_TRUE(port.calls.empty());
}

TEST_F(DeviceCommands, NothingWithoutAChosenPort) {
    startQuickDevice();
    port.port = 0;
    form.ShowPopups = true;
    // Yes lets the reset get past its question, so that the missing port is what stops it. With No
    // the test would pass without reaching that check.
    ui.answer(MsgResult::Yes);
    device::restartDevice(form, link, port, codes);
    device::resetDeviceToFactory(form, link, port, codes);
    EXPECT_EQ(served(), 0u);
    EXPECT_EQ(ui.messages().size(), 1u);  // only the reset's question
    // No identification was tried either: the session is as it was before the two commands.
    EXPECT_EQ(form.session().CurrentDevice.serialNumber(), model::kNoDevice);
}

// The device refuses a code it does not know; the identification runs all the same.
TEST_F(DeviceCommands, ARefusedCommandIsReportedAndTheDeviceIdentifiedAgain) {
    startQuickDevice();
    // The fixture has switched pop-ups off, but these error boxes appear all the same and need an
    // answer.
    ui.acceptOkBoxes();
    codes.restart = 0x1111;
    codes.factoryReset = 0x2222;
    device::restartDevice(form, link, port, codes);
    device::resetDeviceToFactory(form, link, port, codes);
    const auto boxes = ui.messages();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text, "Unable to send restart command to device.");
    EXPECT_EQ(boxes[1].text, "Unable to send factory reset command to device.");
    EXPECT_EQ(boxes[1].icon, MsgIcon::Error);
    // The factory line settings are taken over only after the device has accepted the reset.
    // Changing them after a refusal would leave the port on settings the device is not using.
    EXPECT_TRUE(port.calls.empty());
    // There is nothing to wait for when the device did not restart.
    EXPECT_TRUE(ui.pauses().empty());
    EXPECT_EQ(form.session().CurrentDevice.serialNumber(), 1234567);
    EXPECT_TRUE(form.enabled());
}

TEST_F(DeviceCommands, FactoryResetAsksOnlyWithPopUpsAndSetsTheFactoryLineSettings) {
    startQuickDevice();
    form.ShowPopups = true;
    // The first half declines the question: the box is shown once and no request reaches the
    // device.
    ui.answer(MsgResult::No);
    device::resetDeviceToFactory(form, link, port, codes);
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].text,
              "Are you sure you wish to reset your device?\r\nYour current configuration will "
              "be lost.");
    EXPECT_EQ(ui.messages()[0].title, "Factory reset");
    EXPECT_EQ(ui.messages()[0].icon, MsgIcon::Warning);
    EXPECT_EQ(ui.messages()[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(served(), 0u);

    // With pop-ups off the same call asks nothing and goes straight to the command. The records
    // are cleared first so that the earlier question is not counted again.
    form.ShowPopups = false;
    ui.clearRecords();
    device::resetDeviceToFactory(form, link, port, codes);
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_EQ(served(kWriteFunction, model::kCommandRegister), 1u);
    EXPECT_EQ(port.calls, kFactoryLine);
    EXPECT_EQ(ui.pauses(), std::vector{device::kRestartWait});
    // The device is found again after the reset, which happens once the port has been given the
    // factory settings.
    EXPECT_EQ(form.session().CurrentDevice.serialNumber(), 1234567);
}

TEST_F(DeviceCommands, CalibrationEntries) {
    startQuickDevice();
    // For each entry: the box expected, the text left in the field, and the number that reaches
    // the register. Without a written value no write may go out and the register keeps its
    // starting value.
    struct Case {
        std::optional<std::string> entry;  // none: cancelled
        const char* box;                   // "" when none
        const char* field;
        std::optional<std::uint64_t> written;
    };
    const char* kBelow = "Please enter a value below 9999.";
    const char* kInteger = "Please enter a valid integer value.";
    const Case cases[] = {
        {"9999", "", "9999", 9999},
        {"0", "", "0", 0},
        {"-5", "", "-5", 0xFFFB},  // 16-bit two's complement
        {"12345", kBelow, "7", std::nullopt},
        {"", kBelow, "7", std::nullopt},
        {std::nullopt, kBelow, "7", std::nullopt},
        {"050", "", "50", std::nullopt},
        {"+12", "", "12", std::nullopt},
        {"abc", kInteger, "7", std::nullopt},
        {"1 2", kInteger, "7", std::nullopt},
    };
    ui.acceptOkBoxes();
    // Both buttons go through the same entries, so Tune Min and Tune Max cannot drift apart in how
    // they treat input.
    for (const bool max : {false, true}) {
        const int reg = max ? model::kTuneMaxRegister : model::kTuneMinRegister;
        forms::Edit& field = form.edit(max ? "AnalogTuneMaxEdit" : "AnalogTuneMinEdit");
        for (const Case& c : cases) {
            const std::string name = c.entry.value_or("(cancel)");
            // Starting values that no case expects as a result: a field still showing 7 was left
            // alone, and a register still holding 1 was not written.
            setDeviceValue(reg, 2, 1);
            field.setText("7");
            ui.clearRecords();
            ui.answerInput(c.entry);
            // The device's count runs on over all cases, so the writes of this entry are the
            // difference to the count taken here.
            const std::uint64_t writes = served(kWriteFunction, static_cast<std::uint16_t>(reg));
            (max ? device::tuneAnalogMax : device::tuneAnalogMin)(form, link);
            ASSERT_EQ(ui.inputQueries().size(), 1u);
            EXPECT_EQ(ui.inputQueries()[0].title, "Please enter value");
            EXPECT_EQ(ui.inputQueries()[0].prompt,
                      max ? "Calibration value Tune Max:" : "Calibration value Tune Min:");
            EXPECT_EQ(ui.inputQueries()[0].proposal, "");
            EXPECT_EQ(field.text(), c.field) << name;
            // The first character of an empty text is the terminating zero, so this is true only
            // for cases that expect a box.
            if (*c.box) {
                ASSERT_EQ(ui.messages().size(), 1u) << name;
                EXPECT_EQ(ui.messages()[0].text, c.box) << name;
                EXPECT_EQ(ui.messages()[0].title, "Invalid input");
            } else {
                EXPECT_TRUE(ui.messages().empty()) << name;
            }
            EXPECT_EQ(served(kWriteFunction, static_cast<std::uint16_t>(reg)) - writes,
                      c.written ? 1u : 0u)
                << name;
            // The value is read back from the device itself, because the field can show a number
            // that was not sent. The number comes back unsigned: for the entry -5 it is 65536 - 5
            // = 65531, which is 0xFFFB.
            std::uint64_t value = 0;
            ASSERT_EQ(modbus::resultNumber(link.read(reg, 2, value)), 0);
            EXPECT_EQ(value, c.written.value_or(1)) << name;
        }
    }
}

TEST_F(DeviceCommands, AFailedCalibrationWriteKeepsTheEntryInTheField) {
    startQuickDevice();
    faults->fail(kWriteFunction, model::kTuneMinRegister, 4, 1);
    ui.answerInput("1200");
    ui.answer(MsgResult::Yes);
    device::tuneAnalogMin(form, link);
    // The field takes the entry even though the write failed, so after an error it can differ from
    // what the device holds.
    EXPECT_EQ(form.edit("AnalogTuneMinEdit").text(), "1200");
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].text, "Failed to write Analog Output - Tune Min to device.");
    EXPECT_EQ(ui.messages()[0].title, "Write error");
    EXPECT_EQ(ui.messages()[0].buttons, MsgButtons::YesNo);
}

// The clock's buttons prepare the next write; "now" is 2024-01-31 14:25:03 UTC.
TEST_F(DeviceCommands, ClockButtons) {
    forms::Button& time = form.button("btnUpdateTime");
    forms::TimePicker& picker = form.timePicker("pickTime");
    // The caption names what the next click will do, not the present state: "Reset time" goes with
    // a picker that is switched off.
    EXPECT_EQ(time.caption(), "Reset time");
    EXPECT_FALSE(picker.enabled());
    // Nine o'clock is neither midnight nor the bench's present time, so both clicks have to change
    // the picker to pass.
    picker.setTime(std::chrono::hours(9));

    // The first click proposes midnight and lets the user edit it.
    editor::toggleClockSetting(form);
    EXPECT_TRUE(form.TimeResetRequested);
    EXPECT_EQ(picker.time(), std::chrono::seconds(0));
    EXPECT_TRUE(picker.enabled());
    EXPECT_EQ(time.caption(), "Use local time");

    // Cleared by hand so that the second click has to set the request again by itself; both
    // settings of the clock are meant for the next write.
    form.TimeResetRequested = false;
    editor::toggleClockSetting(form);
    EXPECT_TRUE(form.TimeResetRequested);
    using namespace std::chrono;
    // The second click puts in the present time, 14:25:03, and locks the picker again.
    EXPECT_EQ(picker.time(), hours(14) + minutes(25) + seconds(3));
    EXPECT_FALSE(picker.enabled());
    EXPECT_EQ(time.caption(), "Reset time");

    editor::useTodaysDate(form);
    EXPECT_EQ(form.datePicker("pickDate").date(), year_month_day(2024y / January / 31));
}

}  // namespace
}  // namespace tessaline::test
