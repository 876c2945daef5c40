// The linearisation tables: labels of the positions and M-factors, the normalisation of
// the factors, and the 48-bit value each point is read and written as.

#include <gtest/gtest.h>

#include "EditorFixture.h"
#include "editor/Linearisation.h"
#include "editor/LinearisationEntry.h"
#include "model/RegisterEncoding.h"

namespace tessaline::editor::test {
namespace {

// The text is a count of the smallest step, and the decimals only place the separator: "5" with 2
// decimals is 0.05 Hz. Both "0" and an empty text mean that the point is not used.
TEST(LinearisationLabels, FrequencyPercentageAndMFactorTexts) {
    EXPECT_EQ(FrequencyText("0", 2, '.'), "not used");
    EXPECT_EQ(FrequencyText("", 2, '.'), "not used");
    EXPECT_EQ(FrequencyText("1", 3, '.'), "0.001 Hz");
    EXPECT_EQ(FrequencyText("5", 2, '.'), "0.05 Hz");
    EXPECT_EQ(FrequencyText("12345", 2, ','), "123,45 Hz");
    EXPECT_EQ(FrequencyText("250", 0, '.'), "250 Hz");

    // Percentages have two fixed decimals and are padded to two digits before the separator, so
    // "50" reads 00.50 %.
    EXPECT_EQ(PercentageText("0", '.'), "not used");
    EXPECT_EQ(PercentageText("1", '.'), "00.01 %");
    EXPECT_EQ(PercentageText("50", '.'), "00.50 %");
    EXPECT_EQ(PercentageText("5000", ','), "50,00 %");
    EXPECT_EQ(PercentageText("9999", '.'), "99.99 %");

    // M-factors have six fixed decimals and stop at 9999999, so "12345678" reads 9.999999. An
    // empty text counts as 1, while an entered "0" stays zero.
    EXPECT_EQ(MFactorText("1000000", '.'), "1.000000");
    EXPECT_EQ(MFactorText("999", '.'), "0.000999");
    EXPECT_EQ(MFactorText("12345678", '.'), "9.999999");
    EXPECT_EQ(MFactorText("", ','), "0,000001");
    EXPECT_EQ(MFactorText("0", '.'), "0.000000");
}

// Each half is 24 bits wide, so the factor is multiplied by 16777216 and the position added. An
// unreadable position counts as 0 but an empty factor as 1, which makes EntryValue("", "abc")
// equal to 1 << 24.
TEST(LinearisationEntryValue, FactorInTheHighHalfPositionInTheLowHalf) {
    EXPECT_EQ(EntryValue("10", "100"), (10ull << 24) + 100);
    EXPECT_EQ(EntryValue("1000000", "0"), 1000000ull * 16777216);
    EXPECT_EQ(EntryValue("12345678", "5"), 9999999ull * 16777216 + 5);
    EXPECT_EQ(EntryValue("", "abc"), 1ull << 24);
    // A position too large for its half never spills into the factor.
    EXPECT_EQ(EntryValue("2", "99999999"), (2ull << 24) + 0xFFFFFF);
}

TEST_F(EditorTest, RowsShowTheirPositionsAndFactors) {
    choose("LinearisationDecimalsGroup", 2);
    type("FrequencyEdit3", "12345");
    type("FactorEdit3", "999");
    type("PercEditF", "50");
    type("FactorAEditF", "1500000");
    EXPECT_EQ(caption("FreqLabel3"), "123.45 Hz");
    EXPECT_EQ(caption("MFactorLabel3"), "0.000999");
    EXPECT_EQ(caption("PercLabelF"), "00.50 %");
    EXPECT_EQ(caption("MFactorALabelF"), "1.500000");
    EXPECT_EQ(caption("FreqLabel1"), "not used");
    choose("LinearisationDecimalsGroup", 0);
    EXPECT_EQ(caption("FreqLabel3"), "12345 Hz");
}

TEST_F(EditorTest, CommaLocaleChangesTheLabelsButNotTheValueSent) {
    type("FrequencyEditA", "1234");
    type("FactorEditA", "1234567");
    // Rows count from zero through 1 to 9 and then A to F, so row A is index 9 and row F is index
    // 14.
    const auto sent = EntryValue(form, LinearisationTable::Frequency, 9);
    ui.setDecimalSeparator(',');
    // This choice comes after the separator change so that the labels are rebuilt with the comma.
    // The edits still hold plain digits, which is why the value sent stays the same.
    choose("LinearisationDecimalsGroup", 1);
    EXPECT_EQ(caption("FreqLabelA"), "123,4 Hz");
    EXPECT_EQ(caption("MFactorLabelA"), "1,234567");
    EXPECT_EQ(EntryValue(form, LinearisationTable::Frequency, 9), sent);
    EXPECT_EQ(sent, 1234567ull * 16777216 + 1234);
}

TEST_F(EditorTest, PointValueSplitsBackIntoTheEditsItWasBuiltFrom) {
    type("PercEditF", "100");
    type("FactorAEditF", "10");
    const std::uint64_t value = EntryValue(form, LinearisationTable::Percentage, 14);
    EXPECT_EQ(value, (10ull << 24) + 100);
    EXPECT_EQ(model::pointPosition(value), 100u);
    EXPECT_EQ(model::pointFactor(value), 10u);
}

TEST_F(EditorTest, FactorGroupClickNormalisesTheFactorEdits) {
    // UpdateValues does nothing while Updating is set, so the raw texts are still in place when
    // the click handler gets them.
    form.Updating = true;
    form.edit("FactorEdit1").setText("");
    form.edit("FactorEdit2").setText("12345678");
    form.edit("FactorEdit3").setText("0001000");
    form.Updating = false;
    LinearisationFactorGroupClick(form);
    EXPECT_EQ(text("FactorEdit1"), "1");
    EXPECT_EQ(text("FactorEdit2"), "9999999");
    EXPECT_EQ(text("FactorEdit3"), "1000");
    EXPECT_EQ(caption("MFactorLabel2"), "9.999999");
    EXPECT_TRUE(modifiedShown());
    // The handler must leave Updating cleared, or later refreshes would do nothing.
    EXPECT_FALSE(form.Updating);
}

}  // namespace
}  // namespace tessaline::editor::test
