/*
 * Fills the value labels from two tables: one pairs a label and its edit with the source of the
 * decimals, the other has edits whose text is copied as it stands. A call rewrites the labels of
 * both tables from the current controls, so the caller need not say which value changed.
 */
#include "editor/ValueLabels.h"

#include <algorithm>

#include "editor/Presentation.h"
#include "forms/Edit.h"
#include "forms/Label.h"
#include "forms/RadioGroup.h"

namespace tessaline::editor {

namespace {

// A row takes its decimals either from the item index of the radio group it names or, with nullptr
// there, from fixedDecimals. Rows that name a group leave the number out and it stays 0, unused.
struct ScaledValue {
    const char* label;
    const char* edit;
    const char* decimalsGroup;  // nullptr: fixedDecimals
    int fixedDecimals = 0;
};

// Cut-offs are in tenths of a second and the pulse width in milliseconds. The analog
// output's ends follow the Flow Rate page's display decimals on every model.
const ScaledValue kScaledValues[] = {
    {"TotalKFactorValueLabel", "TotalKFactorEdit", "TotalKFactorDecimalsGroup"},
    {"TotalASpanValueLabel", "TotalASpanEdit", "TotalASpanDecimalsGroup"},
    {"FlowrateKFactorValueLabel", "FlowrateKFactorEdit", "FlowrateKFactorDecimalsGroup"},
    {"FlowrateCutoffValueLabel", "FlowrateCutoffEdit", nullptr, 1},
    {"FlowrateASpanValueLabel", "FlowrateASpanEdit", "FlowrateASpanDecimalsGroup"},
    {"FlowmeterKFactorValueLabel", "FlowmeterKFactorEdit", "FlowmeterKFactorDecimalsGroup"},
    {"FlowmeterACutoffValueLabel", "FlowmeterACutOffEdit", nullptr, 1},
    {"AnalogMinValueLabel", "AnalogMinEdit", "FlowrateDecimalsGroup"},
    {"AnalogMaxValueLabel", "AnalogMaxEdit", "FlowrateDecimalsGroup"},
    {"AnalogCutoffValueLabel", "AnalogCutoffEdit", nullptr, 1},
    {"PulseWidthValueLabel", "PulseWidthEdit", nullptr, 3},
    {"PulseAmountValueLabel", "PulseAmountEdit", "PulseDecimalsGroup"},
};

// Unscaled counts, shown as entered.
const std::pair<const char*, const char*> kPlainValues[] = {
    {"FlowratePulsesValueLabel", "FlowratePulsesEdit"},
    {"AnalogTuneMinValueLabel", "AnalogTuneMinEdit"},
    {"AnalogTuneMaxValueLabel", "AnalogTuneMaxEdit"},
};

// The group's index is itself the number of decimals, so the third item (index 2) means two. A
// negative index counts as no decimals.
int decimalsOf(const forms::TDorvelForm& form, const ScaledValue& value) {
    if (value.decimalsGroup == nullptr) return value.fixedDecimals;
    return std::max(form.radioGroup(value.decimalsGroup).itemIndex(), 0);
}

}  // namespace

void UpdateValueLabels(forms::TDorvelForm& form) {
    // A cut-off edit holding 300 has one fixed decimal and stands for 30.0 seconds; a pulse width
    // of 250 has three and stands for 0.250 seconds.
    for (const ScaledValue& value : kScaledValues)
        form.label(value.label)
            .setCaption(FormatScaled(form, form.edit(value.edit).text(), decimalsOf(form, value)));
    for (const auto& [label, edit] : kPlainValues)
        form.label(label).setCaption(form.edit(edit).text());
}

}  // namespace tessaline::editor
