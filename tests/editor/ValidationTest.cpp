// Silent correction of entries: the key filter, the rules on leaving a field, the two
// rules that act while typing and the K-factor minimum.

#include <gtest/gtest.h>

#include "EditorFixture.h"

namespace tessaline::editor::test {
namespace {

// One entry as the user types it and the text that must remain once the focus has moved away.
struct LeaveCase {
    std::string edit;
    std::string entered;
    std::string kept;
};

// Fields that need a value turn empty or zero into 1, even when zero is typed as "0000". The pulse
// fields also stop at 255. Linearisation fields and the tag number turn empty into 0, and the
// bargraph span may stay empty.
TEST_F(EditorTest, LeavingAFieldCorrectsItsEntry) {
    const LeaveCase cases[] = {
        {"FlowratePulsesEdit", "0", "1"},
        {"FlowratePulsesEdit", "999", "255"},
        {"FlowratePulsesEdit", "255", "255"},
        {"PulseWidthEdit", "300", "255"},
        {"PulseWidthEdit", "", "1"},
        {"FlowrateCutoffEdit", "0", "1"},
        {"FlowrateCutoffEdit", "0000", "1"},
        {"FlowmeterAFilterEdit", "", "1"},
        {"PulseAmountEdit", "0", "1"},
        {"PulseAmountEdit", "7", "7"},
        {"FrequencyEdit1", "", "0"},
        {"FactorEditF", "", "0"},
        {"PercEdit9", "", "0"},
        {"FactorAEditB", "", "0"},
        {"OthersTagEdit", "", "0"},
        {"DisplayBargraphEdit", "", ""},
        {"AnalogCutoffEdit", "0", "0"},
    };
    for (const LeaveCase& c : cases) {
        type(c.edit, c.entered);
        leave();
        EXPECT_EQ(text(c.edit), c.kept) << c.edit << " left at '" << c.entered << "'";
    }
}

TEST_F(EditorTest, AnEmptyFrequencyShowsAsNotUsed) {
    type("FrequencyEdit2", "15");
    EXPECT_EQ(caption("FreqLabel2"), "15 Hz");
    // With no keys to type, this only clicks and clears the field. The zero is written on leaving,
    // and the label then reads "not used".
    type("FrequencyEdit2", "");
    leave();
    EXPECT_EQ(text("FrequencyEdit2"), "0");
    EXPECT_EQ(caption("FreqLabel2"), "not used");
}

TEST_F(EditorTest, LettersAreFilteredButPastedTextIsCorrectedOnLeaving) {
    // The key filter drops letters and the point one key at a time, which leaves 123. Pasting
    // skips the filter, so "x9" stays until the field is left and then becomes 1, because it is
    // not a number.
    type("TotalKFactorEdit", "1a2.b3");
    EXPECT_EQ(text("TotalKFactorEdit"), "123");
    form.edit("TotalKFactorEdit").userSetText("");
    form.edit("TotalKFactorEdit").paste("x9");
    EXPECT_EQ(text("TotalKFactorEdit"), "x9");
    leave();
    EXPECT_EQ(text("TotalKFactorEdit"), "1");
}

// The range 1 to 247 is applied on each change and not on leaving, so the text is recorded after
// each key: 3, 30, and then 300 cut to 247.
TEST_F(EditorTest, BusAddressIsKeptWithinRangeWhileTyping) {
    forms::Edit& address = form.edit("CommunicAddressEdit");
    std::vector<std::string> shown;
    address.userClick();
    address.userSetText("3");
    shown.push_back(address.text());
    for (char key : {'0', '0'}) {
        address.keyPress(key);
        shown.push_back(address.text());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"3", "30", "247"}));
    address.userSetText("");
    EXPECT_EQ(address.text(), "1");
    address.paste("abc");
    EXPECT_EQ(address.text(), "1");
    // This number does not fit into 64 bits. It must still count as too large and give 247, not as
    // unreadable, which would give 1.
    address.userSetText("99999999999999999999999");
    EXPECT_EQ(address.text(), "247");
}

// The minimum is applied after each key, so a first digit of 2 becomes 15 at once and the next key
// is added to that, giving 150. An empty field also returns to 15.
TEST_F(EditorTest, ReplyDelayCannotGoBelowFifteenMilliseconds) {
    forms::Edit& delay = form.edit("CommDelayEdit");
    delay.userClick();
    delay.userSetText("2");
    EXPECT_EQ(delay.text(), "15");
    delay.keyPress('0');
    EXPECT_EQ(delay.text(), "150");
    delay.userSetText("");
    EXPECT_EQ(delay.text(), "15");
    // The register holds two bytes.
    delay.userSetText("70000");
    EXPECT_EQ(delay.text(), "65535");
}

// A K-factor as entered with a given number of decimals, and the text that must remain after
// leaving.
struct MinimumCase {
    int decimals;
    std::string entered;
    std::string kept;
};

// The smallest K-factor is 0.0001 once the decimals are applied. That is 100 with 6 decimals, 10
// with 5 and 1 with 4. With fewer decimals the minimum stays at 1, since zero is not accepted.
TEST_F(EditorTest, KFactorMinimumFollowsItsDecimals) {
    const MinimumCase cases[] = {
        {6, "50", "100"}, {6, "100", "100"}, {5, "50", "50"}, {5, "5", "10"},
        {2, "0", "1"},    {0, "", "1"},      {6, "0", "100"}, {4, "1", "1"},
    };
    struct Pair {
        const char* edit;
        const char* decimals;
        int unitType;  // the flowmeter's K-factor is shown with automatic conversion only
    };
    const Pair pairs[] = {
        {"TotalKFactorEdit", "TotalKFactorDecimalsGroup", 0},
        {"FlowrateKFactorEdit", "FlowrateKFactorDecimalsGroup", 0},
        {"TotalASpanEdit", "TotalASpanDecimalsGroup", 0},
        {"FlowrateASpanEdit", "FlowrateASpanDecimalsGroup", 0},
        {"FlowmeterKFactorEdit", "FlowmeterKFactorDecimalsGroup", 1},
    };
    // Setting the unit type in the loop would otherwise ask whether to reset the units.
    form.ShowPopups = false;
    for (const Pair& pair : pairs) {
        form.radioGroup("FlowmeterConversionGroup").setItemIndex(pair.unitType);
        for (const MinimumCase& c : cases) {
            form.radioGroup(pair.decimals).setItemIndex(c.decimals);
            type(pair.edit, c.entered);
            leave();
            EXPECT_EQ(text(pair.edit), c.kept) << pair.edit << " at " << c.decimals << " decimals";
        }
        form.radioGroup(pair.decimals).setItemIndex(0);
    }
}

TEST_F(EditorTest, ChoosingMoreKFactorDecimalsRaisesTheKFactorAtOnce) {
    type("TotalKFactorEdit", "1");
    leave();
    // Typing has already set the modified status. It is cleared so that the last check shows the
    // effect of the decimals choice alone.
    form.statusBar("StatusBar1").setPanelText(1, "");
    // At 6 decimals the entered 1 would mean 0.000001, so it is raised to 100 without the K-factor
    // field being visited.
    choose("TotalKFactorDecimalsGroup", 6);
    EXPECT_EQ(text("TotalKFactorEdit"), "100");
    EXPECT_EQ(caption("TotalKFactorValueLabel"), "0.000100");
    EXPECT_TRUE(modifiedShown());
}

// The group only gets and loses the focus and its index stays the same. Leaving it is enough to
// set the status.
TEST_F(EditorTest, LeavingADecimalsGroupUnchangedStillShowsTheStatus) {
    form.radioGroup("FlowrateKFactorDecimalsGroup").setFocus();
    leave();
    EXPECT_TRUE(modifiedShown());
}

TEST_F(EditorTest, ChoosingASpeedMarksTheConfigurationAsChanged) {
    choose("CommunicSpeedGroup", 5);
    EXPECT_TRUE(modifiedShown());
}

// A zero is removed on the click so that typing does not add to it, and leaving the field empty
// brings it back. Any other value, such as 25, survives the click.
TEST_F(EditorTest, ClickingAPercentageAtZeroEmptiesItUntilLeft) {
    forms::Edit& percentage = form.edit("PercEdit4");
    percentage.userClick();
    EXPECT_EQ(percentage.text(), "");
    leave();
    EXPECT_EQ(percentage.text(), "0");
    type("PercEdit4", "25");
    leave();
    percentage.userClick();
    EXPECT_EQ(percentage.text(), "25");
}

// A maximum length of 0 sets no limit. The bus address and the reply delay have it, together with
// no key filter, because their text is corrected on every change instead.
struct LimitCase {
    std::string edit;
    int maxLength;
    bool digitsOnly;
};

// What the user can type into each field.
TEST_F(EditorTest, FieldsTakeTheirLengthAndKeys) {
    const LimitCase cases[] = {
        {"TotalKFactorEdit", 7, true},     {"TotalASpanEdit", 7, true},
        {"FlowrateKFactorEdit", 7, true},  {"FlowrateASpanEdit", 7, true},
        {"FlowmeterKFactorEdit", 7, true}, {"FlowratePulsesEdit", 3, true},
        {"PulseWidthEdit", 4, true},       {"FlowrateCutoffEdit", 4, true},
        {"FlowmeterAFilterEdit", 2, true}, {"PulseAmountEdit", 7, true},
        {"FrequencyEditF", 5, true},       {"PercEdit1", 4, true},
        {"FactorEdit7", 7, true},          {"FactorAEditC", 7, true},
        {"OthersTagEdit", 7, true},        {"DisplayBargraphEdit", 7, true},
        {"AnalogMinEdit", 7, true},        {"AnalogMaxEdit", 7, true},
        {"FlowmeterACutOffEdit", 3, true}, {"AnalogCutoffEdit", 2, true},
        {"AnalogFilterEdit", 2, true},     {"AnalogTuneMinEdit", 4, true},
        {"AnalogTuneMaxEdit", 4, true},    {"CommunicAddressEdit", 0, false},
        {"CommDelayEdit", 0, false},       {"OthersPasswordEdit", 4, false},
    };
    for (const LimitCase& c : cases) {
        const forms::Edit& e = form.edit(c.edit);
        EXPECT_EQ(e.maxLength(), c.maxLength) << c.edit;
        EXPECT_EQ(e.digitsOnly(), c.digitsOnly) << c.edit;
    }
}

}  // namespace
}  // namespace tessaline::editor::test
