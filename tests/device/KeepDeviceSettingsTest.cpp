// What a batch leaves as each device has it: the rows of the slave address always, of the
// line settings, clock, password and tag number as asked, and nothing else.

#include <gmock/gmock.h>

#include "device/KeepDeviceSettings.h"

namespace tessaline::device {
namespace {

using ::testing::ElementsAreArray;

WriteRow row(const std::string& label) {
    WriteRow r;
    r.label = label;
    return r;
}

// A plan with the rows the filter knows of and two it must leave.
WritePlan fullPlan() {
    WritePlan plan;
    plan.leading = {row("Modbus - Communication Delay"), row("Flowmeter - Unit type")};
    plan.groups = {
        {"LogParamSheet", true, {row("Datalogging - Time"), row("Datalogging - Date")}},
        {"OthersSheet", true, {row("Others - Password"), row("Others - Tagnumber")}},
        {"CommunicationSheet",
         true,
         {row("Modbus - Speed"), row("Modbus - Bus Address"), row("Modbus - Mode"),
          row("Modbus - Databits"), row("Modbus - Parity")}},
    };
    return plan;
}

std::vector<std::string> labels(const WritePlan& plan) {
    std::vector<std::string> all;
    for (const WriteRow& r : plan.leading) all.push_back(r.label);
    for (const WriteGroup& g : plan.groups)
        for (const WriteRow& r : g.rows) all.push_back(r.label);
    return all;
}

TEST(KeepDeviceSettings, TakesOutWhatTheDeviceKeeps) {
    const struct {
        KeptSettings kept;
        std::vector<std::string> sent;
    } cases[] = {
        {{true, true, true, true}, {"Flowmeter - Unit type"}},
        {{true, true, true, false}, {"Flowmeter - Unit type", "Others - Tagnumber"}},
        {{false, true, true, true},
         {"Modbus - Communication Delay", "Flowmeter - Unit type", "Modbus - Speed",
          "Modbus - Mode", "Modbus - Databits", "Modbus - Parity"}},
        {{true, false, false, false},
         {"Flowmeter - Unit type", "Datalogging - Time", "Datalogging - Date", "Others - Password",
          "Others - Tagnumber"}},
    };
    for (const auto& c : cases) {
        WritePlan plan = fullPlan();
        keepDeviceSettings(plan, c.kept);
        EXPECT_THAT(labels(plan), ElementsAreArray(c.sent));
    }
}

TEST(KeepDeviceSettings, APageLeftWithoutRowsIsNotShownAsWritten) {
    WritePlan plan = fullPlan();
    keepDeviceSettings(plan, {.tag = false});
    ASSERT_EQ(plan.groups.size(), 1u);
    EXPECT_EQ(plan.groups[0].sheet, "OthersSheet");
}

}  // namespace
}  // namespace tessaline::device
