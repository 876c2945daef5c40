/*
 * Builds a window with three text fields and two buttons and remembers whether it was accepted.
 * Both buttons merely hide the window, so the caller that showed it can still ask accepted() and
 * read the entries from the controls.
 */
#include "app/ReportForm.h"

#include "forms/Button.h"
#include "forms/Edit.h"
#include "forms/pages/PageBuilders.h"

namespace tessaline::app {

// The constructor and fields() look these controls up by name, so a renamed control must be
// changed there too.
std::vector<forms::ControlDesc> ReportForm::describe() {
    return {
        forms::label("TechnicianLabel", "", "Technician", forms::at(0, 0)),
        forms::textEdit("TechnicianEdit", "", "", 0, forms::at(0, 1)),
        forms::label("SiteLabel", "", "Site", forms::at(1, 0)),
        forms::textEdit("SiteEdit", "", "", 0, forms::at(1, 1)),
        forms::label("TagLabel", "", "Tag", forms::at(2, 0)),
        forms::textEdit("TagEdit", "", "", 0, forms::at(2, 1)),
        forms::button("MakeButton", "", "Make report\u2026", forms::at(3, 0)),
        forms::button("CancelButton", "", "Cancel", forms::at(3, 1)),
    };
}

ReportForm::ReportForm(const ReportFields& fields) : Form(describe()) {
    setCaption("Commissioning report");
    edit("TechnicianEdit").setText(fields.technician);
    edit("SiteEdit").setText(fields.site);
    edit("TagEdit").setText(fields.tag);
    button("MakeButton").OnClick = [this](forms::Button&) {
        // Set before the window hides, so that the answer is ready when the caller resumes. Cancel
        // leaves it false.
        accepted_ = true;
        setVisible(false);
    };
    button("CancelButton").OnClick = [this](forms::Button&) { setVisible(false); };
}

ReportFields ReportForm::fields() const {
    return {edit("TechnicianEdit").text(), edit("SiteEdit").text(), edit("TagEdit").text()};
}

}  // namespace tessaline::app
