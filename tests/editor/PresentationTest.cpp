// Value labels, display decimals and the derived states that UpdateValues keeps in line.

#include <gtest/gtest.h>

#include "EditorFixture.h"
#include "editor/UpdatingGuard.h"

namespace tessaline::editor::test {
namespace {

struct ScaledCase {
    std::string text;
    int decimals;
    char separator;
    std::string shown;
};

// The text is read as a whole number before the separator goes in, so "0042" with 1 decimal
// becomes 4.2. Empty, unreadable and negative texts all count as 1: "-5" with 1 decimal gives 0.1.
// A plain "0" stays zero.
TEST(FormatScaled, InsertsTheSeparatorAndPadsWithZeros) {
    const ScaledCase cases[] = {
        {"12345", 2, '.', "123.45"}, {"5", 3, '.', "0.005"},  {"0", 2, '.', "0.00"},
        {"300", 1, '.', "30.0"},     {"", 2, '.', "0.01"},    {"12345", 6, '.', "0.012345"},
        {"7", 0, '.', "7"},          {"abc", 0, '.', "1"},    {"12345", 2, ',', "123,45"},
        {"-5", 1, '.', "0.1"},       {"0042", 1, '.', "4.2"}, {"9999999", 3, ',', "9999,999"},
    };
    for (const ScaledCase& c : cases)
        EXPECT_EQ(FormatScaled(c.text, c.decimals, c.separator), c.shown)
            << c.text << " with " << c.decimals;
}

TEST_F(EditorTest, KFactorValueFollowsTypingAndItsDecimals) {
    // The index of a decimals group is the number of decimals itself, so index 2 turns 12345 into
    // 123.45 and index 6 into 0.012345.
    choose("TotalKFactorDecimalsGroup", 2);
    type("TotalKFactorEdit", "12345");
    EXPECT_EQ(caption("TotalKFactorValueLabel"), "123.45");
    choose("TotalKFactorDecimalsGroup", 6);
    EXPECT_EQ(caption("TotalKFactorValueLabel"), "0.012345");
}

TEST_F(EditorTest, CommaLocaleShowsCommasAndKeepsTheEnteredInteger) {
    ui.setDecimalSeparator(',');
    choose("FlowrateKFactorDecimalsGroup", 3);
    type("FlowrateKFactorEdit", "12345");
    EXPECT_EQ(caption("FlowrateKFactorValueLabel"), "12,345");
    EXPECT_EQ(text("FlowrateKFactorEdit"), "12345");
    // The cutoff was not typed here, yet its label has the comma too, because a refresh rebuilds
    // the other labels as well. It has one decimal although FlowrateDecimalsGroup stands at 0.
    EXPECT_EQ(caption("FlowrateCutoffValueLabel"), "30,0");
}

TEST_F(EditorTest, ValueLabelsUseTheirOwnDecimals) {
    form.session().VariantText = "A";
    choose("FlowrateDecimalsGroup", 2);
    choose("FlowrateADecimalsGroup", 1);
    choose("PulseDecimalsGroup", 3);
    type("FlowrateCutoffEdit", "300");
    type("PulseWidthEdit", "5");
    type("AnalogMinEdit", "150");
    type("PulseAmountEdit", "1234");
    type("FlowratePulsesEdit", "010");
    EXPECT_EQ(caption("FlowrateCutoffValueLabel"), "30.0");
    EXPECT_EQ(caption("PulseWidthValueLabel"), "0.005");
    // The analog output's ends follow the Flow Rate page's decimals on every model.
    EXPECT_EQ(caption("AnalogMinValueLabel"), "1.50");
    EXPECT_EQ(caption("PulseAmountValueLabel"), "1.234");
    // The pulse count is shown as typed, leading zero included, and does not go through the number
    // formatting.
    EXPECT_EQ(caption("FlowratePulsesValueLabel"), "010");
}

TEST_F(EditorTest, DisplayDecimalsFollowTheVariant) {
    choose("FlowrateDecimalsGroup", 1);
    choose("FlowrateADecimalsGroup", 2);
    choose("TotalDecimalsGroup", 3);
    form.radioGroup("TotalADecimalsGroup").setItemIndex(0);
    // The variant text picks the group that is read. "P" takes the plain groups (1 and 3), "A" and
    // "U" take the A groups (2 and 0), and an empty or unknown variant gives no decimals.
    const std::tuple<std::string, int, int> cases[] = {
        {"P", 1, 3}, {"A", 2, 0}, {"U", 2, 0}, {"", 0, 0}, {"X", 0, 0}};
    for (const auto& [variant, flowrate, total] : cases) {
        form.session().VariantText = variant;
        EXPECT_EQ(FlowrateDecimals(form), flowrate) << variant;
        EXPECT_EQ(TotalDecimals(form), total) << variant;
    }
}

TEST_F(EditorTest, RefreshResetsTheRuntimeValuesToZeroWithTheirDecimals) {
    // The old caption is there to show that a refresh overwrites it: both total labels return to
    // zero with the one decimal chosen below.
    form.label("TotalValueLabel").setCaption("123");
    choose("FlowrateDecimalsGroup", 2);
    choose("TotalDecimalsGroup", 1);
    EXPECT_EQ(caption("FlowrateValueLabel"), "0.00");
    EXPECT_EQ(caption("TotalValueLabel"), "0.0");
    EXPECT_EQ(caption("AccTotalValueLabel"), "0.0");
}

// The bargraph's span is a flow rate: it shows with the flow-rate decimals of the variant.
TEST_F(EditorTest, BargraphSpanShowsAsAFlowRate) {
    choose("FlowrateDecimalsGroup", 2);
    form.radioGroup("FlowrateADecimalsGroup").setItemIndex(1);
    type("DisplayBargraphEdit", "1500");
    EXPECT_EQ(caption("Label41"), "15.00");
    form.session().VariantText = "A";
    // The variant text is assigned directly, so the refresh is run by hand. The same 1500 then
    // moves from two decimals (15.00) to the one decimal of the A group (150.0).
    UpdateValues(form);
    EXPECT_EQ(caption("Label41"), "150.0");
    EXPECT_EQ(caption("DisplayBargraphUnitLabel"), caption("AnalogMinUnitLabel"));
}

TEST_F(EditorTest, RtuForcesEightDataBitsAndLocksTheChoice) {
    choose("CommunicProtocolGroup", 2);  // ASCII
    EXPECT_TRUE(form.radioGroup("CommunicDatabitsGroup").enabled());
    // Index 1 is chosen first so that the return to 0 under RTU is a real change. Switching the
    // protocol off unlocks the group but does not bring index 1 back.
    choose("CommunicDatabitsGroup", 1);
    choose("CommunicProtocolGroup", 1);  // RTU
    EXPECT_EQ(index("CommunicDatabitsGroup"), 0);
    EXPECT_FALSE(form.radioGroup("CommunicDatabitsGroup").enabled());
    choose("CommunicProtocolGroup", 0);  // Off
    EXPECT_TRUE(form.radioGroup("CommunicDatabitsGroup").enabled());
    EXPECT_EQ(index("CommunicDatabitsGroup"), 0);
}

// The correction happens during the refresh that typing causes, without the field being left.
// Emptying the field on the way to "7" must not put a 1 there, or the label would show two digits.
TEST_F(EditorTest, AnalogFilterOfZeroBecomesOneOnRefresh) {
    type("AnalogFilterEdit", "0");
    EXPECT_EQ(text("AnalogFilterEdit"), "1");
    EXPECT_EQ(caption("AnalogFilterValueLabel"), "1");
    type("AnalogFilterEdit", "7");
    EXPECT_EQ(caption("AnalogFilterValueLabel"), "7");
}

TEST_F(EditorTest, TagNumberShowsAsSevenDigits) {
    type("OthersTagEdit", "123");
    EXPECT_EQ(caption("OthersTagLabel"), "0000123");
    // Pasting gets past the key filter. The text is then no longer a number, so the label falls
    // back to 0, padded to seven digits.
    form.edit("OthersTagEdit").paste("x");
    EXPECT_EQ(caption("OthersTagLabel"), "0000000");
}

TEST_F(EditorTest, FactorColumnHeadingNamesTheMFactors) {
    EXPECT_EQ(caption("Label7"), "M-Factors");
}

// Controls changed under the guard do not mark the configuration as modified. A user's choice in
// DataLogIntervalGroup leaves the status alone too, while typing a pulse amount sets it.
TEST_F(EditorTest, ChangesShowTheModifiedStatusOnlyWhenTheUserMakesThem) {
    {
        UpdatingGuard updating(form);
        form.edit("PulseAmountEdit").setText("55");
        form.radioGroup("DisplayFunctionGroup").setItemIndex(1);
    }
    EXPECT_FALSE(modifiedShown());
    choose("DataLogIntervalGroup", 2);
    EXPECT_FALSE(modifiedShown());
    type("PulseAmountEdit", "56");
    EXPECT_TRUE(modifiedShown());
    EXPECT_EQ(caption("PulseAmountValueLabel"), "56");
}

// The guard lasts to the end of the test. UpdateValues must return without touching the label and
// must not clear the flag that its caller still holds.
TEST_F(EditorTest, RefreshDoesNothingWhileTheProgramIsChangingControls) {
    UpdatingGuard updating(form);
    form.edit("OthersTagEdit").setText("42");
    UpdateValues(form);
    EXPECT_EQ(caption("OthersTagLabel"), "0000000");
    EXPECT_TRUE(form.Updating);
}

}  // namespace
}  // namespace tessaline::editor::test
