// The write plan is worked out from the editor's state (its values and what it shows) and
// the parameter table: changing the state, not the controls, changes what is sent.

#include <gmock/gmock.h>

#include <algorithm>

#include "device/Identification.h"
#include "device/WritePlan.h"
#include "editor/ConfigurationCollect.h"
#include "support/DeviceBench.h"

namespace tessaline::test {
namespace {

const device::WriteRow* rowFor(const device::WritePlan& plan, const std::string& control) {
    for (const device::WriteGroup& group : plan.groups) {
        for (const device::WriteRow& row : group.rows)
            if (row.control == control) return &row;
    }
    return nullptr;
}

class WritePlanFromState : public DeviceBench {
protected:
    void SetUp() override {
        startDevice("T054-P-QD");  // with the data-logging page and its clock
        form.ShowPopups = false;
        ASSERT_TRUE(device::identifyDevice(form, link));
        state = editor::editorState(form);
    }
    device::WritePlan plan() const {
        return device::planWrite(state, [] { return std::uint64_t{123456}; });
    }
    model::EditorState state;
};

TEST_F(WritePlanFromState, PlansWhatTheFormsOwnPlanSends) {
    const device::WritePlan fromForm = device::planWrite(form);
    const device::WritePlan fromState = plan();
    ASSERT_EQ(fromState.rowCount(), fromForm.rowCount());
    EXPECT_EQ(fromState.skipped.size(), fromForm.skipped.size());
}

TEST_F(WritePlanFromState, FollowsTheValuesMarksAndShownControlsOfTheState) {
    state.values.values["OthersTagEdit"] = "4711";
    ASSERT_TRUE(rowFor(plan(), "OthersTagEdit"));
    EXPECT_EQ(rowFor(plan(), "OthersTagEdit")->value(), 4711u);

    state.values.unread.insert("OthersTagEdit");
    EXPECT_EQ(plan().notWrittenReason("OthersTagEdit"), device::kNotReadReason);

    state.shown.erase("TotalMultiplyGroup");
    EXPECT_EQ(plan().notWrittenReason("TotalMultiplyGroup"), device::kHiddenByUnitModeReason);

    state.values.values["FlowratePulsesEdit"] = "many";
    EXPECT_THAT(plan().refusal.value_or(""), ::testing::HasSubstr("Flowrate - Pulses"));
}

TEST_F(WritePlanFromState, TheClockGoesOnlyOnRequestWithTheValueOfTheMomentOfSending) {
    EXPECT_EQ(rowFor(plan(), "pickTime"), nullptr);
    state.clockRequested = true;
    const device::WritePlan requested = plan();
    ASSERT_TRUE(rowFor(requested, "pickTime"));
    EXPECT_EQ(rowFor(requested, "pickTime")->value(), 123456u);
    EXPECT_FALSE(rowFor(requested, "pickTime")->verify);
}

}  // namespace
}  // namespace tessaline::test
