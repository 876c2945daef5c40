/*
 * Builds the save/export dialog from a table of control descriptions and turns its checked radio
 * button into one run of the shared save routine. A click on a choice only switches the header
 * fields on or off. The button at the foot puts the dialog settings and header texts into the
 * shared files context, which the save routine is then handed together with the main window.
 */
#include "app/TSaveExportForm.h"

#include "app/SaveConfigCommands.h"
#include "forms/Button.h"
#include "forms/Edit.h"
#include "forms/RadioButton.h"
#include "forms/pages/PageBuilders.h"

namespace tessaline::app {

namespace {

using forms::at;
using forms::ControlDesc;

constexpr const char* kGroup = "GroupBox1";

ControlDesc choiceButton(std::string name, std::string caption, forms::GridPlace place) {
    ControlDesc c;
    c.kind = forms::ControlKind::RadioButton;
    c.name = std::move(name);
    c.parent = kGroup;
    c.caption = std::move(caption);
    c.place = place;
    return c;
}

ControlDesc checked(ControlDesc c) {
    c.checked = true;
    return c;
}

}  // namespace

// The choices in a frame (the save choice beside its label, the three export choices below
// theirs), the two header fields under it and the button at the foot.
std::vector<ControlDesc> TSaveExportForm::describe() {
    // Grid places count within the parent, so Label2 in the frame and Label3 on the form can both
    // sit at (1, 0).
    return {
        forms::groupBox(kGroup, "", " Save configuration ", at(0, 0, 1, 2)),
        forms::label("Label1", kGroup, "Save configuration:", at(0, 0)),
        checked(choiceButton("rbSaveCVC", "Save to .cvc", at(0, 1))),
        forms::label("Label2", kGroup, "Export configuration:", at(1, 0)),
        choiceButton("rbExportCSV", "Export to .csv", at(1, 1)),
        choiceButton("rbExportTXT", "Export to .txt", at(2, 1)),
        forms::disabled(choiceButton("rbExportPrint", "Print", at(3, 1))),
        forms::label("Label3", "", "Company name", at(1, 0)),
        forms::disabled(forms::textEdit("tfCompany", "", "", 0, at(1, 1))),
        forms::label("Label4", "", "Device location", at(2, 0)),
        forms::disabled(forms::textEdit("tfLocation", "", "", 0, at(2, 1))),
        forms::button("Button1", "", "Save configuration", at(3, 1)),
    };
}

TSaveExportForm::TSaveExportForm(forms::TDorvelForm& owner, FilesContext& files)
    : Form(describe()), owner_(owner), files_(files) {
    setCaption("Save or export configuration");
    // The print choice gets no handler, as it is created disabled.
    for (const char* name : {"rbSaveCVC", "rbExportCSV", "rbExportTXT"}) {
        radioButton(name).OnClick = [this](forms::RadioButton&) { choiceClick(); };
    }
    button("Button1").OnClick = [this](forms::Button&) { saveChosen(); };
}

// Anything but a checked export button counts as the .cvc choice.
SaveChoice TSaveExportForm::choice() const {
    if (radioButton("rbExportCSV").checked()) return SaveChoice::Csv;
    if (radioButton("rbExportTXT").checked()) return SaveChoice::Txt;
    return SaveChoice::Cvc;
}

void TSaveExportForm::choiceClick() {
    const bool exporting = !radioButton("rbSaveCVC").checked();
    edit("tfCompany").setEnabled(exporting);
    edit("tfLocation").setEnabled(exporting);
}

void TSaveExportForm::saveChosen() {
    const SaveChoice chosen = choice();
    files_.SaveDialog1 = saveDialogFor(chosen);
    // A .cvc save leaves the header texts of an earlier export in the context as they were.
    if (chosen != SaveChoice::Cvc) {
        files_.CompanyName = edit("tfCompany").text();
        files_.DeviceLocation = edit("tfLocation").text();
    }
    busy_ = true;
    saveConfigurationChosen(owner_, files_);
    busy_ = false;
    // The dialog is hidden whatever came of the save; no result is looked at here.
    setVisible(false);
}

}  // namespace tessaline::app
