// Unit buttons, hidden unit groups, unit captions and the flowmeter's unit type.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "EditorFixture.h"
#include "editor/UnitBoxes.h"
#include "model/Device.h"

namespace tessaline::editor::test {
namespace {

using ::testing::ElementsAre;

constexpr const char* kResetQuestion =
    "Changing the Flowmeter - Unit type setting will reset the Total and Flowrate units to "
    "their default values. Do you wish to proceed?";

// Each unit box has radio buttons for the user and a hidden radio group whose index is the
// device's number for the unit. The helpers read the button side, so that the tests can compare it
// with the group's index.
class UnitsTest : public EditorTest {
protected:
    // The captions come in the order unitButtons returns them, and the ElementsAre checks depend
    // on that order.
    std::vector<std::string> enabledUnits(const std::string& box) const {
        std::vector<std::string> units;
        for (forms::RadioButton* b : unitButtons(form, box))
            if (b->enabled()) units.push_back(b->caption());
        return units;
    }
    // An empty result means that no button is checked. The "No unit" button has a caption of its
    // own and so can be told apart.
    std::string checkedUnit(const std::string& box) const {
        for (forms::RadioButton* b : unitButtons(form, box))
            if (b->checked()) return b->caption();
        return "";
    }
    bool shown(const std::string& control) const { return form.control(control).visible(); }
};

TEST_F(UnitsTest, UnitButtonSetsTheDeviceIndexAndTheTotalCaptions) {
    clickUnit("TotalUnitRadioUSGAL");
    EXPECT_EQ(index("TotalUnitGroup"), 3);
    EXPECT_EQ(caption("TotalKFactorUnitLabel"), "pulses / US GAL");
    EXPECT_EQ(caption("TotalUnitLabel"), "US GAL");
    EXPECT_EQ(caption("AccTotalUnitLabel"), "US GAL");
    EXPECT_EQ(caption("PulseAmountUnitLabel"), "US GAL / pulse");
    EXPECT_TRUE(modifiedShown());
}

TEST_F(UnitsTest, NoUnitLeavesTheUnitOutOfTheCaptions) {
    // The unit becomes an empty string here, but the words around it stay. That is why "pulses / "
    // ends in a space and " / pulse" starts with one.
    clickUnit("TotalUnitRadioNoUnit");
    EXPECT_EQ(caption("TotalKFactorUnitLabel"), "pulses / ");
    EXPECT_EQ(caption("PulseAmountUnitLabel"), " / pulse");
    EXPECT_EQ(caption("TotalUnitLabel"), "");
}

TEST_F(UnitsTest, HiddenGroupSetByCodeChecksItsButton) {
    // This is the way back from group to button, as needed when code sets a unit. The two lists
    // are numbered differently: kg is 7 for totals but 13 for flow rates.
    form.radioGroup("TotalUnitGroup").setItemIndex(8);
    EXPECT_EQ(checkedUnit("TotalUnitGroupBox"), "ton");
    form.radioGroup("FlowrateUnitGroup").setItemIndex(13);
    EXPECT_EQ(checkedUnit("FlowrateUnitGroupBox"), "kg");
    form.radioGroup("FlowmeterUnitGroup").setItemIndex(0);  // no button for "No unit"
    // With no button for index 0, the one checked before stays checked. The caption follows the
    // group's index and not the button.
    EXPECT_EQ(checkedUnit("FlowmeterUnitGroupBox"), "L");
    EXPECT_EQ(caption("FlowmeterKFactorUnitLabel"), "pulses / No unit");
}

TEST_F(UnitsTest, FlowRateUnitAndIntervalMakeTheRateCaptions) {
    clickUnit("FlowrateUnitRadioM3");
    // Interval indexes 0 to 3 stand for sec, Min, Hr and Day. The rate captions join the unit and
    // the interval, so both choices must reach all four labels below.
    choose("FlowrateIntervalGroup", 1);
    EXPECT_EQ(index("FlowrateUnitGroup"), 3);
    EXPECT_EQ(caption("FlowrateKFactorUnitLabel"), "pulses / m³");
    EXPECT_EQ(caption("FlowrateUnitLabel"), "m³");
    EXPECT_EQ(caption("FlowIntLabel"), "/ Min");
    for (const char* label : {"AnalogMinUnitLabel", "AnalogMaxUnitLabel", "FlowrateASpanUnitLabel",
                              "DisplayBargraphUnitLabel"})
        EXPECT_EQ(caption(label), "m³ / Min") << label;
}

TEST_F(UnitsTest, AnalogInputBoxesUseTheirOwnGroupsAndCaptions) {
    clickUnit("TotalAUnitRadioCF");
    EXPECT_EQ(index("TotalAUnitGroup"), 5);
    EXPECT_EQ(caption("TotalASpanUnitLabel"), "ft³ / sec");
    clickUnit("FlowrateAUnitRadioKg");
    choose("FlowrateAIntervalGroup", 2);
    EXPECT_EQ(index("FlowrateAUnitGroup"), 13);
    EXPECT_EQ(caption("FlowrateASpanUnitLabel"), "kg / Hr");
    // The plain flow rate group keeps its starting index, because the A box writes to its own
    // group.
    EXPECT_EQ(index("FlowrateUnitGroup"), 2);
}

TEST_F(UnitsTest, AutoMassWithYesSwitchesToKilogramsAndOffersOnlyMassUnits) {
    // The answer has to be set before the choice, since the question is asked while the choice is
    // being handled.
    ui.answer(MsgResult::Yes);
    choose("FlowmeterConversionGroup", 2);
    ASSERT_EQ(ui.messages().size(), 1u);
    const auto box = ui.messages()[0];
    EXPECT_EQ(box.text, kResetQuestion);
    EXPECT_EQ(box.title, "Reset to default");
    EXPECT_EQ(box.icon, MsgIcon::Warning);
    EXPECT_EQ(box.buttons, MsgButtons::YesNo);

    // The tag holds the last accepted unit type. It moves to 2 here and stays at 0 when the user
    // answers No.
    EXPECT_EQ(form.radioGroup("FlowmeterConversionGroup").tag(), 2);
    EXPECT_EQ(index("TotalUnitGroup"), 7);
    EXPECT_EQ(index("FlowrateUnitGroup"), 13);
    EXPECT_EQ(index("FlowmeterUnitGroup"), 7);
    EXPECT_EQ(caption("TotalKFactorUnitLabel"), "pulses / kg");
    EXPECT_THAT(enabledUnits("TotalUnitGroupBox"), ElementsAre("kg", "ton", "lb", "US ton"));
    EXPECT_THAT(enabledUnits("FlowrateUnitGroupBox"),
                ElementsAre("mg", "kg", "g", "ton", "lb", "US ton"));

    // Going back to Hand asks again, so a new answer is set. All units are offered once more, but
    // the chosen ones stay: kg is allowed under Hand and is not turned back into litres.
    ui.answer(MsgResult::Yes);
    choose("FlowmeterConversionGroup", 0);
    EXPECT_EQ(enabledUnits("TotalUnitGroupBox").size(), 11u);
    EXPECT_EQ(enabledUnits("FlowrateUnitGroupBox").size(), 19u);
    EXPECT_EQ(checkedUnit("TotalUnitGroupBox"), "kg");
    EXPECT_EQ(index("FlowrateUnitGroup"), 13);
}

// Despite the wording of the question, a unit is replaced only if the new type does not allow it.
// US GAL (3) and the flow rate unit (2) are both volumes and survive, whereas the change to mass
// moves litres to kg.
TEST_F(UnitsTest, AutoVolumeKeepsAVolumeUnitThatIsStillAllowed) {
    clickUnit("TotalUnitRadioUSGAL");
    ui.answer(MsgResult::Yes);
    choose("FlowmeterConversionGroup", 1);
    EXPECT_EQ(index("TotalUnitGroup"), 3);
    EXPECT_EQ(index("FlowrateUnitGroup"), 2);
    EXPECT_THAT(enabledUnits("TotalUnitGroupBox"),
                ElementsAre("L", "m³", "US GAL", "I GAL", "CF", "Oil BBL"));
}

// The question comes after the group has already changed, so No has to restore the index. Units,
// enabled buttons and K-factor boxes must look as if nothing had been chosen.
TEST_F(UnitsTest, AnsweringNoPutsTheUnitTypeBackAndChangesNoUnit) {
    ui.answer(MsgResult::No);
    choose("FlowmeterConversionGroup", 2);
    EXPECT_EQ(index("FlowmeterConversionGroup"), 0);
    EXPECT_EQ(form.radioGroup("FlowmeterConversionGroup").tag(), 0);
    EXPECT_EQ(index("TotalUnitGroup"), 1);
    EXPECT_EQ(index("FlowrateUnitGroup"), 2);
    EXPECT_EQ(enabledUnits("TotalUnitGroupBox").size(), 11u);
    EXPECT_TRUE(shown("TotalKFactorBox"));
    EXPECT_EQ(ui.messages().size(), 1u);  // the handler did not run for the way back
}

TEST_F(UnitsTest, ReadsLoadsAndSilencedPopupsChangeTheTypeWithoutAsking) {
    struct Case {
        bool showPopups;
        bool loading;
    };
    // Either condition alone is enough to skip the question: popups switched off, or values being
    // loaded. The unit reset still takes place, from litres (1) to kg (7).
    for (const Case c : {Case{false, false}, Case{true, true}, Case{false, true}}) {
        form.ShowPopups = c.showPopups;
        form.LoadingValues = c.loading;
        form.radioGroup("FlowmeterConversionGroup").setItemIndex(2);
        EXPECT_EQ(index("TotalUnitGroup"), 7);
        EXPECT_EQ(form.radioGroup("FlowmeterConversionGroup").tag(), 2);
        form.radioGroup("FlowmeterConversionGroup").setItemIndex(0);
        // Returning to Hand keeps kg, so litres are put back by hand. Otherwise the next case
        // would start at 7 and its check would prove nothing.
        form.radioGroup("TotalUnitGroup").setItemIndex(1);
    }
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(UnitsTest, HandShowsTheSeparateKFactorsAndAutomaticTypesTheFlowmeters) {
    form.ShowPopups = false;
    // The form starts at type 0, so this order makes each choice a real change and covers the way
    // back to Hand last.
    for (int type : {1, 2, 0}) {
        choose("FlowmeterConversionGroup", type);
        const bool automatic = type != 0;
        for (const char* name :
             {"FlowmeterUnitGroupBox", "FlowmeterKFactorDecimalsGroup", "FlowmeterKFactorBox"})
            EXPECT_EQ(shown(name), automatic) << name << " type " << type;
        for (const char* name : {"TotalKFactorDecimalsGroup", "TotalKFactorBox",
                                 "FlowrateKFactorDecimalsGroup", "FlowrateKFactorBox"})
            EXPECT_EQ(shown(name), !automatic) << name << " type " << type;
    }
}

TEST_F(UnitsTest, NoUnitTypeChosenCountsAsHand) {
    // Index -1 means that no item is selected. It must not be used as an index into the unit
    // types.
    form.radioGroup("FlowmeterConversionGroup").setItemIndex(-1);
    UpdateValues(form);
    EXPECT_EQ(enabledUnits("TotalUnitGroupBox").size(), 11u);
    EXPECT_TRUE(shown("TotalKFactorBox"));
}

TEST_F(UnitsTest, UnitLabelsFollowTheAppliedVariant) {
    // With Updating set, the indexes go in as a block without a refresh in between. The plain and
    // A groups get different values, so the captions show which set was read.
    form.Updating = true;
    form.radioGroup("TotalUnitGroup").setItemIndex(0);
    form.radioGroup("TotalAUnitGroup").setItemIndex(9);
    form.radioGroup("FlowrateUnitGroup").setItemIndex(0);
    form.radioGroup("FlowrateAUnitGroup").setItemIndex(4);
    form.radioGroup("FlowrateIntervalGroup").setItemIndex(3);
    form.radioGroup("FlowrateAIntervalGroup").setItemIndex(1);
    form.Updating = false;

    // UpdateUnitLabels goes by the variant of CurrentDevice. The session's VariantText is still
    // "P" here, and yet the A groups are used.
    form.session().CurrentDevice.setVariant('A');
    UpdateUnitLabels(form);
    EXPECT_EQ(caption("TotalUnitLabel"), "lb");
    // The total span is always given per second. The A interval is at 1 (Min), which appears in
    // FlowIntLabel but not here.
    EXPECT_EQ(caption("TotalASpanUnitLabel"), "lb / sec");
    EXPECT_EQ(caption("PulseAmountUnitLabel"), "lb / pulse");
    EXPECT_EQ(caption("FlowrateUnitLabel"), "US GAL");
    EXPECT_EQ(caption("FlowIntLabel"), "/ Min");
    EXPECT_EQ(checkedUnit("TotalAUnitGroupBox"), "lb");

    form.session().CurrentDevice.setVariant('P');
    UpdateUnitLabels(form);
    EXPECT_EQ(caption("TotalUnitLabel"), "");
    EXPECT_EQ(caption("TotalKFactorUnitLabel"), "pulses / ");
    EXPECT_EQ(caption("AccTotalUnitLabel"), "");
    EXPECT_EQ(caption("FlowrateUnitLabel"), "");
    EXPECT_EQ(caption("FlowIntLabel"), "/ Day");
    // The bargraph's unit is checked after a full refresh. Its empty unit leaves only the
    // interval, with a space in front.
    UpdateValues(form);
    EXPECT_EQ(caption("DisplayBargraphUnitLabel"), " / Day");
    form.session().CurrentDevice.setVariant(0);
}

}  // namespace
}  // namespace tessaline::editor::test
