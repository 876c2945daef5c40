/*
 * Ties the window's events to the editing rules by means of tables that map a control's name to
 * its handlers. connectEditorHandlers walks the tables, looks each control up in the form and
 * stores a small lambda in its event. The lambdas hold references to the form and, for leave
 * events, to the control, so both must live as long as the events can fire. To give a control
 * another rule, change its table row rather than the connecting code.
 */
#include "editor/EditorBinding.h"

#include <string>
#include <vector>

#include "editor/InputValidation.h"
#include "editor/Linearisation.h"
#include "editor/LinearisationEntry.h"
#include "editor/Presentation.h"
#include "editor/UnitBoxes.h"
#include "editor/UnitHandlers.h"
#include "model/DeviceRegisters.h"

namespace tessaline::editor {

namespace {

using forms::Edit;
using forms::RadioGroup;
using forms::TDorvelForm;
using EditHandler = void (*)(TDorvelForm&, Edit&);
using GroupHandler = void (*)(TDorvelForm&, RadioGroup&);

// These three adapters drop the control argument, so that functions needing only the form fit the
// handler types used in the tables.
void modified(TDorvelForm& form, Edit&) { UpdateValuesModified(form); }
void modifiedGroup(TDorvelForm& form, RadioGroup&) { UpdateValuesModified(form); }
void factorGroupClick(TDorvelForm& form, RadioGroup&) { LinearisationFactorGroupClick(form); }

// A row that names only its edit still reports changes through `modified`; a null handler leaves
// that event unassigned.
struct EditRule {
    std::string edit;
    EditHandler onExit = nullptr;
    EditHandler onChange = modified;
};

// Built at run time because the linearisation names are computed: each point adds four rules, a
// position and a factor for both tables. The two Communic/Comm rows at the end of the fixed list
// replace the default change handler, so their ranges are checked on every change and not on
// leaving.
std::vector<EditRule> editRules() {
    std::vector<EditRule> rules = {
        {"TotalKFactorEdit", TotalCheckEdit},
        {"TotalASpanEdit", TotalCheckEdit},
        {"FlowrateKFactorEdit", FlowrateCheckEdit},
        {"FlowrateASpanEdit", FlowrateCheckEdit},
        {"FlowmeterKFactorEdit", FlowmeterCheckEdit},
        {"FlowratePulsesEdit", CheckEditZero255},
        {"PulseWidthEdit", CheckEditZero255},
        {"FlowrateCutoffEdit", CheckEditZero},
        {"FlowmeterAFilterEdit", CheckEditZero},
        {"PulseAmountEdit", CheckEditZero},
        {"OthersTagEdit", CheckEmpty},
        {"DisplayBargraphEdit"},
        {"AnalogMinEdit"},
        {"AnalogMaxEdit"},
        {"FlowmeterACutOffEdit"},
        {"AnalogCutoffEdit"},
        {"AnalogFilterEdit"},
        {"AnalogTuneMinEdit"},
        {"AnalogTuneMaxEdit"},
        {"CommunicAddressEdit", nullptr, CheckEditZero247},
        {"CommDelayEdit", nullptr, CheckEdit15},
    };
    for (LinearisationTable table : {LinearisationTable::Frequency, LinearisationTable::Percentage})
        for (int point = 0; point < model::kPointCount; ++point) {
            rules.push_back({positionEditName(table, point), CheckEmpty});
            rules.push_back({factorEditName(table, point), CheckEmpty});
        }
    return rules;
}

struct GroupRule {
    const char* group;
    GroupHandler onClick;
    bool alsoOnExit = false;
};

// The rows marked true are the same groups that InputValidation.cpp pairs with a K-factor edit.
// Their handler runs on a click and once more when the focus leaves the group. Rows with
// modifiedGroup have no rule of their own and only report the change.
const GroupRule kGroupRules[] = {
    {"TotalUnitGroup", TotalUnitGroupClick},
    {"TotalAUnitGroup", TotalUnitGroupClick},
    {"FlowrateUnitGroup", FlowrateUnitGroupClick},
    {"FlowrateAUnitGroup", FlowrateUnitGroupClick},
    {"FlowmeterUnitGroup", FlowmeterUnitGroupClick},
    {"FlowrateIntervalGroup", FlowrateIntGroupClick},
    {"FlowrateAIntervalGroup", FlowrateIntGroupClick},
    {"FlowmeterConversionGroup", FlowmeterConversionGroupExit},
    {"LinearisationFactorGroup", factorGroupClick},
    {"TotalKFactorDecimalsGroup", TotalKFactorDecimalsGroupExit, true},
    {"TotalASpanDecimalsGroup", TotalKFactorDecimalsGroupExit, true},
    {"CommunicSpeedGroup", TotalKFactorDecimalsGroupExit, true},
    {"FlowrateKFactorDecimalsGroup", FlowrateKFactorDecimalsGroupExit, true},
    {"FlowrateASpanDecimalsGroup", FlowrateKFactorDecimalsGroupExit, true},
    {"FlowmeterKFactorDecimalsGroup", FlowmeterKFactorDecimalsGroupExit, true},
    {"FlowmeterACalibHiGroup", FlowmeterKFactorDecimalsGroupExit, true},
    {"TotalDecimalsGroup", modifiedGroup},
    {"TotalADecimalsGroup", modifiedGroup},
    {"TotalMultiplyGroup", modifiedGroup},
    {"TotalAMultiplyGroup", modifiedGroup},
    {"FlowrateDecimalsGroup", modifiedGroup},
    {"FlowrateADecimalsGroup", modifiedGroup},
    {"DisplayFunctionGroup", modifiedGroup},
    {"PowermanagementLCDNewGroup", modifiedGroup},
    {"DisplayBrightnessGroup", modifiedGroup},
    {"DisplayBargraphGroup", modifiedGroup},
    {"FlowmeterSignalGroup", modifiedGroup},
    {"FlowmeterAFormulaGroup", modifiedGroup},
    {"FlowmeterACalibLoGroup", modifiedGroup},
    {"LinearisationEnableGroup", modifiedGroup},
    {"LinearisationDecimalsGroup", modifiedGroup},
    {"LinearisationAEnableGroup", modifiedGroup},
    {"AnalogEnableGroup", modifiedGroup},
    {"PulseDecimalsGroup", modifiedGroup},
    {"CommunicProtocolGroup", modifiedGroup},
    {"CommunicParityGroup", modifiedGroup},
    {"CommunicDatabitsGroup", modifiedGroup},
    {"OthersKeylockGroup", modifiedGroup},
};

const char* const kUnitBoxes[] = {"TotalUnitGroupBox", "TotalAUnitGroupBox", "FlowrateUnitGroupBox",
                                  "FlowrateAUnitGroupBox", "FlowmeterUnitGroupBox"};

// The handler is copied into the lambda because `rule` belongs to a temporary list that is gone
// once connectEditorHandlers has finished its loop. Capturing the rule by reference would leave
// the event with a dangling one.
void connect(TDorvelForm& form, const EditRule& rule) {
    Edit& edit = form.edit(rule.edit);
    if (rule.onChange != nullptr)
        edit.OnChange = [&form, handler = rule.onChange](Edit& e) { handler(form, e); };
    // The leave event passes a plain Control, so the edit itself is captured to give the handler
    // the type it expects.
    if (rule.onExit != nullptr)
        edit.OnExit = [&form, &edit, handler = rule.onExit](forms::Control&) {
            handler(form, edit);
        };
}

void connect(TDorvelForm& form, const GroupRule& rule) {
    RadioGroup& group = form.radioGroup(rule.group);
    group.OnClick = [&form, handler = rule.onClick](RadioGroup& g) { handler(form, g); };
    if (rule.alsoOnExit)
        group.OnExit = [&form, &group, handler = rule.onClick](forms::Control&) {
            handler(form, group);
        };
}

}  // namespace

void connectEditorHandlers(TDorvelForm& form) {
    for (const EditRule& rule : editRules()) connect(form, rule);
    // Works together with the CheckEmpty leave rule of the same edits: a click on a field showing
    // "0" empties it for typing, and leaving it still empty puts the "0" back.
    for (int point = 0; point < model::kPointCount; ++point)
        form.edit(positionEditName(LinearisationTable::Percentage, point)).OnClick =
            [&form](Edit& e) { ClearField(form, e); };
    for (const GroupRule& rule : kGroupRules) connect(form, rule);
    // All buttons of a box share one handler, which learns from its argument which button was
    // clicked.
    for (const char* box : kUnitBoxes)
        for (forms::RadioButton* button : unitButtons(form, box))
            button->OnClick = [&form](forms::RadioButton& b) { UnitButtonChanged(form, b); };
}

}  // namespace tessaline::editor
