#pragma once
// Handlers of the unit boxes, the hidden unit groups, the interval groups and the
// flowmeter's unit type. Setting a hidden group's item index from code runs its click
// handler as a user's choice does, and checking a unit button from code runs the button's
// handler: the handlers rely on both to keep buttons, hidden groups and captions in step.

#include "forms/RadioButton.h"
#include "forms/RadioGroup.h"
#include "forms/TDorvelForm.h"

namespace tessaline::editor {

// A unit button became checked: its box's hidden group takes the button's unit index.
void UnitButtonChanged(forms::TDorvelForm& form, forms::RadioButton& button);
// The three boxes share it.
inline constexpr auto* TotalUnitChanged = &UnitButtonChanged;
inline constexpr auto* FlowrateUnitChanged = &UnitButtonChanged;
inline constexpr auto* FlowmeterUnitChanged = &UnitButtonChanged;

// TotalUnitGroup or TotalAUnitGroup changed: its box's button and the total unit captions.
void TotalUnitGroupClick(forms::TDorvelForm& form, forms::RadioGroup& group);
// FlowrateUnitGroup or FlowrateAUnitGroup changed: button and flow-rate unit captions.
void FlowrateUnitGroupClick(forms::TDorvelForm& form, forms::RadioGroup& group);
// FlowmeterUnitGroup changed: its button, then UpdateValuesModified.
void FlowmeterUnitGroupClick(forms::TDorvelForm& form, forms::RadioGroup& group);
// An interval group changed: the interval and the rate captions.
void FlowrateIntGroupClick(forms::TDorvelForm& form, forms::RadioGroup& group);

// The user chose another unit type in FlowmeterConversionGroup. The unit boxes change to
// the type's units once the user agrees to have the Total and Flow Rate units reset; no
// puts the previous type back. A device read or file load (LoadingValues), or popups
// switched off, change it without asking. The group's tag keeps the accepted type.
void FlowmeterConversionGroupExit(forms::TDorvelForm& form, forms::RadioGroup& group);

}  // namespace tessaline::editor
