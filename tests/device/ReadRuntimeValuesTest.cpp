// The operator values of the "Runtime Values" page read from a simulated device.

#include <gtest/gtest.h>

#include "device/ApplyModel.h"
#include "device/ReadRuntimeValues.h"
#include "editor/Presentation.h"
#include "forms/Label.h"
#include "forms/RadioGroup.h"
#include "model/DeviceRegisters.h"
#include "support/DeviceBench.h"

namespace tessaline::test {
namespace {

class RuntimeValues : public DeviceBench {
protected:
    std::string caption(const char* label) const { return form.label(label).caption(); }
};

TEST_F(RuntimeValues, ShowsTheValuesAndToleratesOnlyAFailedBatteryRead) {
    startDevice("T054-P");
    EXPECT_TRUE(device::readRuntimeValues(form, link));
    EXPECT_EQ(caption("lblBatteryStatus"), "1 - Battery power normal");
    EXPECT_EQ(caption("lblErrorStatus"), "0");

    faults->fail(kReadFunction, model::kBatteryStatusRegister, 2, 1);
    EXPECT_TRUE(device::readRuntimeValues(form, link));
    EXPECT_EQ(caption("lblBatteryStatus"), "Not available");

    form.label("FlowrateValueLabel").setCaption("unchanged");
    faults->fail(kReadFunction, model::kErrorStatusRegister, 0, 1);
    EXPECT_FALSE(device::readRuntimeValues(form, link));
    EXPECT_EQ(caption("FlowrateValueLabel"), "unchanged");
    EXPECT_EQ(caption("lblBatteryStatus"), "Not available");
}

// The values read stay on the page when the presentation is refreshed (as any edit does),
// follow a change of decimals, and go back to 0 only when another model is applied.
TEST_F(RuntimeValues, RefreshKeepsTheValuesReadUntilAnotherModelIsApplied) {
    startDevice("T054-P");
    form.session().VariantText = "P";
    ASSERT_TRUE(device::readRuntimeValues(form, link));
    const std::string flowRate = caption("FlowrateValueLabel");
    const std::string total = caption("TotalValueLabel");
    ASSERT_NE(flowRate, "0");  // the simulated device's flow runs

    editor::UpdateValues(form);
    EXPECT_EQ(caption("FlowrateValueLabel"), flowRate);
    EXPECT_EQ(caption("TotalValueLabel"), total);

    form.radioGroup("FlowrateDecimalsGroup").setItemIndex(2);
    editor::UpdateValues(form);
    EXPECT_EQ(caption("FlowrateValueLabel"), editor::FormatScaled(flowRate, 2, '.'));

    device::applyModel(form, "", 0);
    editor::UpdateValues(form);
    EXPECT_EQ(caption("FlowrateValueLabel"), "0");
    EXPECT_EQ(caption("TotalValueLabel"), "0");
}

TEST(BatteryStatus, TextsOfTheCodes) {
    EXPECT_EQ(device::batteryStatusText(0), "0 - Not determined");
    EXPECT_EQ(device::batteryStatusText(1), "1 - Battery power normal");
    EXPECT_EQ(device::batteryStatusText(2), "2 - Battery low power");
    EXPECT_EQ(device::batteryStatusText(3), "Not available");
    EXPECT_EQ(device::batteryStatusText(255), "Not available");
}

}  // namespace
}  // namespace tessaline::test
