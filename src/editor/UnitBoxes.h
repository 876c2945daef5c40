#pragma once
// The unit boxes: visible radio buttons that choose a unit, each tagged with its unit code,
// and the hidden "Internal Unit Box" radio group beside each box that carries the choice as
// the device's unit index. The flowmeter's unit type (automatic unit conversion) decides
// which units may be chosen.
//
// Tag code of a unit button: default flag x 10000 + unit type x 100 + unit index. The unit
// index is the item index in the hidden group; the unit type is 0 for no physical quantity,
// 1 for volume, 2 for mass; the default flag marks the unit chosen when a change of unit
// type takes the chosen unit away ("L" for volume, "kg" for mass).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "forms/RadioButton.h"
#include "forms/RadioGroup.h"
#include "forms/TDorvelForm.h"

namespace tessaline::editor {

// Unit types of the flowmeter's conversion group (FlowmeterConversionGroup).
enum UnitType : int { kUnitTypeHand = 0, kUnitTypeVolume = 1, kUnitTypeMass = 2 };

constexpr int unitIndex(std::int64_t tag) { return static_cast<int>(tag % 100); }
constexpr int unitType(std::int64_t tag) { return static_cast<int>((tag / 100) % 100); }

// The radio buttons of a unit box, in screen order.
std::vector<forms::RadioButton*> unitButtons(const forms::TDorvelForm& form, std::string_view box);
// The hidden group of a unit box ("TotalUnitGroupBox" keeps its unit in "TotalUnitGroup"),
// and the box of a hidden group.
forms::RadioGroup& internalUnitGroup(const forms::TDorvelForm& form, std::string_view box);
std::string unitBoxOf(const forms::RadioGroup& group);

// The chosen unit type; a conversion group without a selection counts as "Hand".
int CurrentUnitType(const forms::TDorvelForm& form);

// Enables the units of `type` (all of them for "Hand") and disables the others. A chosen
// unit that is disabled is unchosen and the type's default unit is checked instead, whose
// click handler then sets the hidden group.
void ApplyUnitType(forms::TDorvelForm& form, std::string_view box, int type);
// Checks the box's button for unit `index`; none is checked when no button has it.
void SelectUnitButton(forms::TDorvelForm& form, std::string_view box, int index);
// "Hand" shows the separate Total and Flow Rate K-factors; automatic conversion shows the
// flowmeter's own unit and K-factor instead.
void ApplyUnitTypeVisibility(forms::TDorvelForm& form, int type);

}  // namespace tessaline::editor
