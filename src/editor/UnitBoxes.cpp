/*
 * Keeps the visible unit buttons in step with the flowmeter's unit type and with the hidden
 * groups. The link between a box and its group is their names, and the link between a button and
 * its unit is the tag. ApplyUnitType restricts a box to one type, SelectUnitButton carries an
 * index from the hidden group to a button, and the opposite direction is left to the buttons'
 * click handler.
 */
#include "editor/UnitBoxes.h"

#include <algorithm>

#include "forms/GroupBox.h"

namespace tessaline::editor {

namespace {

constexpr std::string_view kBoxSuffix = "Box";

}  // namespace

std::vector<forms::RadioButton*> unitButtons(const forms::TDorvelForm& form, std::string_view box) {
    std::vector<forms::RadioButton*> buttons;
    // The kind test is what makes the cast valid; children of other kinds are passed over.
    for (forms::Control* c : form.groupBox(box).children())
        if (c->kind() == forms::RadioButton::kKind)
            buttons.push_back(static_cast<forms::RadioButton*>(c));
    return buttons;
}

forms::RadioGroup& internalUnitGroup(const forms::TDorvelForm& form, std::string_view box) {
    // Cuts the last three characters without looking at them, so the name must end in "Box".
    return form.radioGroup(box.substr(0, box.size() - kBoxSuffix.size()));
}

std::string unitBoxOf(const forms::RadioGroup& group) {
    return group.name() + std::string(kBoxSuffix);
}

int CurrentUnitType(const forms::TDorvelForm& form) {
    return std::max(form.radioGroup("FlowmeterConversionGroup").itemIndex(), 0);
}

void ApplyUnitType(forms::TDorvelForm& form, std::string_view box, int type) {
    const std::vector<forms::RadioButton*> buttons = unitButtons(form, box);
    bool lost = false;
    for (forms::RadioButton* button : buttons) {
        const bool allowed = type == kUnitTypeHand || unitType(button->tag()) == type;
        button->setEnabled(allowed);
        if (!allowed && button->checked()) {
            button->setChecked(false);
            lost = true;
        }
    }
    // A box whose choice is still allowed, or that had none, keeps its state; the default only
    // replaces a unit that was taken away.
    if (!lost) return;
    // Compares flag and type together: tag 10102 divided by 100 is 101, the default for type 1,
    // while 102 gives 1 and does not match.
    auto isDefault = [type](const forms::RadioButton* b) { return b->tag() / 100 == 100 + type; };
    auto fallback = std::find_if(buttons.begin(), buttons.end(), isDefault);
    // Without a default button for the type the box is left with nothing checked.
    if (fallback != buttons.end() && (*fallback)->enabled()) (*fallback)->setChecked(true);
}

void SelectUnitButton(forms::TDorvelForm& form, std::string_view box, int index) {
    for (forms::RadioButton* button : unitButtons(form, box)) {
        if (unitIndex(button->tag()) != index) continue;
        button->setChecked(true);
        return;
    }
}

void ApplyUnitTypeVisibility(forms::TDorvelForm& form, int type) {
    const bool automatic = type != kUnitTypeHand;
    for (const char* name :
         {"FlowmeterUnitGroupBox", "FlowmeterKFactorDecimalsGroup", "FlowmeterKFactorBox"})
        form.control(name).setVisible(automatic);
    for (const char* name : {"TotalKFactorDecimalsGroup", "TotalKFactorBox",
                             "FlowrateKFactorDecimalsGroup", "FlowrateKFactorBox"})
        form.control(name).setVisible(!automatic);
}

}  // namespace tessaline::editor
