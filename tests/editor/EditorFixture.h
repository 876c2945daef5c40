#pragma once
// A main window with the editor's rules attached, set up as a pulse-input model with
// "Hand" units, litres and no decimals, and helpers that act as the user does.

#include <gtest/gtest.h>

#include <string>

#include "editor/EditorBinding.h"
#include "editor/Presentation.h"
#include "forms/Button.h"
#include "forms/Edit.h"
#include "forms/Label.h"
#include "forms/RadioButton.h"
#include "forms/RadioGroup.h"
#include "forms/StatusBar.h"
#include "forms/TDorvelForm.h"
#include "support/FakeUi.h"

namespace tessaline::editor::test {

class EditorTest : public ::testing::Test {
protected:
    EditorTest() {
        editor::connectEditorHandlers(form);
        form.session().VariantText =
            std::string("P");  // a const char* here trips GCC 12's -Wrestrict
        form.Updating = form.LoadingValues = true;
        for (const auto& [group, index] : kInitialChoices)
            form.radioGroup(group).setItemIndex(index);
        form.Updating = form.LoadingValues = false;
        UpdateValues(form);
        form.statusBar("StatusBar1").setPanelText(1, " Status: idle");
    }

    // The user puts the cursor into `edit`, clears it and types `keys` one by one.
    void type(const std::string& edit, const std::string& keys, bool clearFirst = true) {
        forms::Edit& e = form.edit(edit);
        e.userClick();
        if (clearFirst) e.userSetText("");
        for (char key : keys) e.keyPress(key);
    }
    // The user moves the focus away from whatever has it.
    void leave() { form.button("DownloadButton").setFocus(); }
    void choose(const std::string& group, int index) { form.radioGroup(group).userSelect(index); }
    void clickUnit(const std::string& button) { form.radioButton(button).userClick(); }

    std::string text(const std::string& edit) const { return form.edit(edit).text(); }
    std::string caption(const std::string& label) const { return form.label(label).caption(); }
    int index(const std::string& group) const { return form.radioGroup(group).itemIndex(); }
    std::string status() const { return form.statusBar("StatusBar1").panelText(1); }
    bool modifiedShown() const { return status() == kValuesModifiedStatus; }

    tessaline::test::FakeUi ui;
    forms::TDorvelForm form{ui};

private:
    static constexpr std::pair<const char*, int> kInitialChoices[] = {
        {"FlowmeterConversionGroup", 0},
        {"TotalUnitGroup", 1},
        {"TotalAUnitGroup", 1},
        {"FlowrateUnitGroup", 2},
        {"FlowrateAUnitGroup", 2},
        {"FlowmeterUnitGroup", 1},
        {"FlowrateIntervalGroup", 0},
        {"FlowrateAIntervalGroup", 0},
        {"TotalDecimalsGroup", 0},
        {"FlowrateDecimalsGroup", 0},
        {"TotalKFactorDecimalsGroup", 0},
        {"FlowrateKFactorDecimalsGroup", 0},
        {"TotalASpanDecimalsGroup", 0},
        {"FlowrateASpanDecimalsGroup", 0},
        {"FlowmeterKFactorDecimalsGroup", 0},
        {"LinearisationDecimalsGroup", 0},
        {"PulseDecimalsGroup", 0},
        {"CommunicProtocolGroup", 1},
        {"CommunicDatabitsGroup", 0},
        {"CommunicSpeedGroup", 3},
    };
};

}  // namespace tessaline::editor::test
