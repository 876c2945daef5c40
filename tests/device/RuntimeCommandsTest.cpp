// "Refresh" and "Clear Total" against a simulated device: the serial check before both,
// the operator values with their decimals and battery texts, and the cleared total.

#include <gtest/gtest.h>

#include "device/ApplyModel.h"
#include "device/ReadRuntimeValues.h"
#include "device/RuntimeCommands.h"
#include "editor/Presentation.h"
#include "forms/Label.h"
#include "forms/RadioGroup.h"
#include "forms/StatusBar.h"
#include "model/DeviceRegisters.h"
#include "sim/SimulatedDevice.h"
#include "support/DeviceBench.h"

namespace tessaline::test {
namespace {

// Runs the refresh and clear commands against a simulated device and checks what each leaves
// behind: captions, the status panel, the message boxes recorded by ui and the requests the device
// served. A test starts the device and then sets the session's ReadSerialNumber, because both
// commands compare it with the serial number the device reports before doing their work. Failures
// are injected through faults, and answers to questions are queued in ui before the command runs.
class RuntimeCommands : public DeviceBench {
protected:
    // Boxes that only offer OK are answered for all tests here; the Yes/No question of the clear
    // still needs its answer queued by the test.
    RuntimeCommands() { ui.acceptOkBoxes(); }

    std::string caption(const char* label) const { return form.label(label).caption(); }
    // The panel's text starts with a space, which the expected strings have to include.
    std::string status() const {
        return form.statusBar("StatusBar1").panelText(forms::TDorvelForm::kStatusPanel);
    }
    void setBattery(std::uint8_t code) {
        simulator->server().withDevice(
            [code](sim::SimulatedDevice& d) { d.runtime().batteryStatus = code; });
    }
};

using Command = bool (*)(forms::TDorvelForm&, device::DeviceLink&);
// Both commands share one signature, so a test can loop over them; the title is also the caption
// expected on their message boxes.
struct CommandCase {
    const char* title;
    Command click;
};
const CommandCase kCommands[] = {{"Refresh", device::refreshRuntimeValues},
                                 {"Clear Total", device::clearResettableTotal}};

// ReadSerialNumber is not set here, so both commands must give up before sending a single request,
// without a message and with the form still enabled.
TEST_F(RuntimeCommands, NothingAtAllBeforeARead) {
    startDevice("T054-P");
    for (const CommandCase& c : kCommands) {
        EXPECT_FALSE(c.click(form, link)) << c.title;
        EXPECT_EQ(served(), 0u) << c.title;
    }
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_TRUE(form.enabled());
}

TEST_F(RuntimeCommands, AnotherDeviceOrNoneIsRefusedUnderTheCommandsTitle) {
    startDevice("T054-P", 1234);
    for (const CommandCase& c : kCommands) {
        // Cleared in each pass, so that the count of one message below belongs to this command
        // alone.
        ui.clearRecords();
        form.session().ReadSerialNumber = 5678;
        EXPECT_FALSE(c.click(form, link));
        ASSERT_EQ(ui.messages().size(), 1u);
        // The expected number is shown as it is, the found one padded to seven digits: 1234
        // becomes 0001234.
        EXPECT_EQ(ui.messages()[0].text,
                  "Found a device with a different serialnumber!\r\nExpected: 5678 Found: "
                  "0001234\r\nPlease go to the configuration page to identify this new device.");
        EXPECT_EQ(ui.messages()[0].title, c.title);
        EXPECT_EQ(ui.messages()[0].icon, MsgIcon::Error);

        ui.clearRecords();
        // The serial number now matches, which leaves the failed read as the sole reason to
        // refuse.
        form.session().ReadSerialNumber = 1234;
        // The fault is used up by one read; the next pass has to read the serial number again to
        // report 0001234.
        faults->fail(kReadFunction, model::kSerialNumberRegister, 0, 1);
        EXPECT_FALSE(c.click(form, link));
        ASSERT_EQ(ui.messages().size(), 1u);
        EXPECT_EQ(ui.messages()[0].text, "Unable to communicate with device.");
        EXPECT_EQ(ui.messages()[0].title, c.title);
        EXPECT_TRUE(form.enabled());
    }
    // Counted over both passes and both kinds of refusal: neither command got past the serial
    // number check.
    EXPECT_EQ(served(kReadFunction, model::kFlowRateRegister), 0u);
    EXPECT_EQ(served(kWriteFunction, model::kTotalRegister), 0u);
}

TEST_F(RuntimeCommands, RefreshShowsTheValuesWithTheirDecimalsAndTheLocalesSeparator) {
    startDevice("T054-P");
    form.session().ReadSerialNumber = 1234567;
    device::applyModel(form, "T054-P", 0);
    // The device's decimals, not the editor's: no read of the configuration told them, so
    // they are read with the values.
    setDeviceValue(50, 1, 3);  // "Flowrate - Decimals"
    setDeviceValue(33, 1, 2);  // "Total - Decimals"
    // One decimal in the editor against three in the device: a caption with three can only follow
    // the device.
    form.radioGroup("FlowrateDecimalsGroup").setItemIndex(1);
    ui.setDecimalSeparator(',');
    // The raw numbers are handed back as well, because the simulated flow runs and the captions
    // cannot be written down in advance.
    device::RuntimeReading reading;
    ASSERT_TRUE(device::readRuntimeValues(form, link, reading));
    EXPECT_EQ(caption("FlowrateValueLabel"),
              editor::FormatScaled(std::to_string(reading.flowRate), 3, ','));
    EXPECT_EQ(caption("AccTotalValueLabel"),
              editor::FormatScaled(std::to_string(reading.accumulatedTotal), 2, ','));
    // The expected texts come from FormatScaled too, so this checks on its own that the comma
    // reached the caption.
    EXPECT_NE(caption("AccTotalValueLabel").find(','), std::string::npos);

    EXPECT_TRUE(device::refreshRuntimeValues(form, link));
    EXPECT_EQ(status(), " Status: operator values were read correctly from the device.");
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_TRUE(form.enabled());

    // Unlike the battery status, the total is required: one failed read of it makes the whole
    // refresh fail.
    faults->fail(kReadFunction, model::kTotalRegister, 0, 1);
    EXPECT_FALSE(device::refreshRuntimeValues(form, link));
    EXPECT_EQ(status(),
              " Status: operator values were not read correctly from the device. Please re-read "
              "the operator values.");
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].text, "Error during communication. Please retry the operation.");
    EXPECT_EQ(ui.messages()[0].title, "Refresh");
    EXPECT_TRUE(form.enabled());
}

TEST_F(RuntimeCommands, BatteryCodesAndAFailedBatteryRead) {
    startDevice("T054-P");
    form.session().ReadSerialNumber = 1234567;
    // Codes 0 to 2 have a text of their own; 3, just past them, and 200 both fall back to "Not
    // available".
    const std::pair<std::uint8_t, const char*> cases[] = {{0, "0 - Not determined"},
                                                          {1, "1 - Battery power normal"},
                                                          {2, "2 - Battery low power"},
                                                          {3, "Not available"},
                                                          {200, "Not available"}};
    for (const auto& [code, text] : cases) {
        setBattery(code);
        ASSERT_TRUE(device::refreshRuntimeValues(form, link));
        EXPECT_EQ(caption("lblBatteryStatus"), text) << int(code);
    }
    // With code 1 a read that got through would show "1 - Battery power normal", so the injected
    // failure must take effect.
    setBattery(1);
    faults->fail(kReadFunction, model::kBatteryStatusRegister, 2, 1);
    EXPECT_TRUE(device::refreshRuntimeValues(form, link));
    EXPECT_EQ(caption("lblBatteryStatus"), "Not available");
    EXPECT_TRUE(ui.messages().empty());
}

// The zero takes the pulse-input page's total decimals for every variant.
TEST_F(RuntimeCommands, ClearTotalShowsTheZeroWithThePulsePagesDecimals) {
    for (const char* model : {"T054-P", "T052-A"}) {
        startDevice(model);
        form.session().ReadSerialNumber = 1234567;
        // The variant is the letter after the dash, at index 5: P for T054-P and A for T052-A.
        form.session().VariantText = std::string(1, model[5]);
        form.radioGroup("TotalDecimalsGroup").setItemIndex(2);
        // Set to differ from the group above: 0.000 instead of 0.00 would show that the wrong
        // group was used.
        form.radioGroup("TotalADecimalsGroup").setItemIndex(3);
        ui.clearRecords();
        // Answers the question asked before the clear, which is message 0; message 1 reports the
        // result.
        ui.answer(MsgResult::Yes);
        EXPECT_TRUE(device::clearResettableTotal(form, link)) << model;
        EXPECT_EQ(caption("TotalValueLabel"), "0.00") << model;
        EXPECT_EQ(status(), " Status: total value was cleared correctly.");
        ASSERT_EQ(ui.messages().size(), 2u);
        EXPECT_EQ(ui.messages()[1].text, "Cleared total value correctly.");
        EXPECT_EQ(ui.messages()[1].title, "Clear Total");
        EXPECT_EQ(ui.messages()[1].icon, MsgIcon::Information);
        std::uint64_t total = 0;
        ASSERT_EQ(modbus::resultNumber(link.read(model::kTotalRegister, model::kTotalBytes, total)),
                  0);
        // The flow goes on after the clear, so the register need not be exactly 0 by now and only
        // an upper bound is checked.
        EXPECT_LT(total, 4567u) << model;  // counting again from zero
    }
}

TEST_F(RuntimeCommands, AFailedClearKeepsTheTotalShown) {
    startDevice("T054-P");
    form.session().ReadSerialNumber = 1234567;
    // A recognisable text that must survive, since the caption may change only once the device has
    // accepted the zero.
    form.label("TotalValueLabel").setCaption("45.67");
    faults->fail(kWriteFunction, model::kTotalRegister, 4, 1);
    ui.answer(MsgResult::Yes);
    EXPECT_FALSE(device::clearResettableTotal(form, link));
    EXPECT_EQ(caption("TotalValueLabel"), "45.67");
    EXPECT_EQ(status(),
              " Status: total value was not cleared correctly. Please re-clear the total value.");
    ASSERT_EQ(ui.messages().size(), 2u);
    EXPECT_EQ(ui.messages()[1].text, "Error during communication. Please retry the operation.");
    EXPECT_EQ(ui.messages()[1].title, "Clear Total");
    EXPECT_TRUE(form.enabled());
}

// The clear cannot be undone: with pop-ups on it is asked for, No being the default and
// leaving the total alone; with pop-ups off it runs at once and says nothing.
TEST_F(RuntimeCommands, ClearTotalAsksFirstAndFollowsPopUps) {
    startDevice("T054-P");
    form.session().ReadSerialNumber = 1234567;
    ui.answer(MsgResult::No);
    EXPECT_FALSE(device::clearResettableTotal(form, link));
    ASSERT_EQ(ui.messages().size(), 1u);
    const MessageBoxRecord question = ui.messages()[0];
    EXPECT_EQ(question.text, "Clear the resettable total of device 1234567?");
    EXPECT_EQ(question.title, "Clear Total");
    EXPECT_EQ(question.buttons, MsgButtons::YesNo);
    EXPECT_EQ(question.defaultButton, MsgResult::No);
    // Answering No must keep the write from being sent, not just hide its result.
    EXPECT_EQ(served(kWriteFunction, model::kTotalRegister), 0u);
    EXPECT_TRUE(form.enabled());

    form.ShowPopups = false;
    ui.clearRecords();
    EXPECT_TRUE(device::clearResettableTotal(form, link));
    // Exactly one write in the whole test, as the declined attempt sent none.
    EXPECT_EQ(served(kWriteFunction, model::kTotalRegister), 1u);
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_EQ(status(), " Status: total value was cleared correctly.");
}

}  // namespace
}  // namespace tessaline::test
