/*
 * Reacts to the unit controls and carries a choice between the visible buttons, the hidden groups
 * and the captions. A checked button writes its index to the hidden group; the group handlers
 * select the matching button and pass the unit text on. A change of the flowmeter's unit type may
 * need the user's consent, and the group's tag remembers the last accepted type for the way back.
 */
#include "editor/UnitHandlers.h"

#include <string>

#include "editor/Presentation.h"
#include "editor/UnitBoxes.h"
#include "editor/UnitTexts.h"
#include "forms/Label.h"

namespace tessaline::editor {

namespace {

constexpr const char* kResetQuestion =
    "Changing the Flowmeter - Unit type setting will reset the Total and Flowrate units to "
    "their default values. Do you wish to proceed?";

bool acceptUnitTypeChange(forms::TDorvelForm& form) {
    // With popups off or while values are being loaded nobody is asked, and the change counts as
    // accepted.
    if (!form.ShowPopups || form.LoadingValues) return true;
    return form.ui().messageBox(kResetQuestion, "Reset to default", MsgIcon::Warning,
                                MsgButtons::YesNo) == MsgResult::Yes;
}

// Puts the group back to its last accepted type without running its handler again.
void restoreUnitType(forms::RadioGroup& group) {
    // Saved before it is cleared and put back last, after the index has changed. The tag read in
    // between was stored by FlowmeterConversionGroupExit.
    auto handler = group.OnClick.handler();
    group.OnClick.clear();
    group.setItemIndex(static_cast<int>(group.tag()));
    group.OnClick = handler;
}

}  // namespace

void UnitButtonChanged(forms::TDorvelForm& form, forms::RadioButton& button) {
    // Only a checked button carries the choice; one that has lost its check must not write its
    // index over the new one.
    if (!button.checked() || button.parent() == nullptr) return;
    internalUnitGroup(form, button.parent()->name()).setItemIndex(unitIndex(button.tag()));
    UpdateValuesModified(form);
}

void TotalUnitGroupClick(forms::TDorvelForm& form, forms::RadioGroup& group) {
    const std::string unit = UnitItemText(group);
    SelectUnitButton(form, unitBoxOf(group), group.itemIndex());
    if (group.name() == "TotalAUnitGroup")
        form.label("TotalASpanUnitLabel").setCaption(unit + " / sec");
    else
        form.label("TotalKFactorUnitLabel").setCaption("pulses / " + unit);
    SetTotalUnitText(form, unit);
}

void FlowrateUnitGroupClick(forms::TDorvelForm& form, forms::RadioGroup& group) {
    const std::string unit = UnitItemText(group);
    SelectUnitButton(form, unitBoxOf(group), group.itemIndex());
    // Stored before the captions, since RateUnitText below is to show the new unit.
    SetFlowrateUnitText(form, unit);
    if (group.name() == "FlowrateAUnitGroup")
        form.label("FlowrateASpanUnitLabel").setCaption(RateUnitText(form));
    else
        form.label("FlowrateKFactorUnitLabel").setCaption("pulses / " + unit);
}

void FlowmeterUnitGroupClick(forms::TDorvelForm& form, forms::RadioGroup& group) {
    SelectUnitButton(form, unitBoxOf(group), group.itemIndex());
    UpdateValuesModified(form);
}

void FlowrateIntGroupClick(forms::TDorvelForm& form, forms::RadioGroup& group) {
    SetIntervalText(form, group.itemText());
}

void FlowmeterConversionGroupExit(forms::TDorvelForm& form, forms::RadioGroup& group) {
    if (acceptUnitTypeChange(form)) {
        const int type = CurrentUnitType(form);
        ApplyUnitType(form, "FlowmeterUnitGroupBox", type);
        // Set on acceptance only, so a refused change still finds the previous type here.
        // CurrentUnitType turns a missing selection into 0, which keeps the tag a valid index.
        group.setTag(type);
        ApplyUnitType(form, "TotalUnitGroupBox", type);
        ApplyUnitType(form, "FlowrateUnitGroupBox", type);
    } else {
        restoreUnitType(group);
    }
    // Runs after both outcomes and reads the type again, so a refused change shows the controls of
    // the restored type.
    ApplyUnitTypeVisibility(form, CurrentUnitType(form));
}

}  // namespace tessaline::editor
