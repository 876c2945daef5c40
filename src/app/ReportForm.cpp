/*
 * Builds the window that collects a report's free fields and file type. The constructor fills the
 * controls laid out by describe(), and the getters read them back by the same names, so renaming a
 * control means changing each place. The caller shows the window, checks accepted(), and then
 * takes the fields and format.
 */
#include "app/ReportForm.h"

#include "forms/Button.h"
#include "forms/CheckBox.h"
#include "forms/Edit.h"
#include "forms/RadioGroup.h"
#include "forms/pages/PageBuilders.h"

namespace tessaline::app {

namespace {

// These are positions in FormatGroup's item list, {"PDF", "HTML"}, and must follow its order.
constexpr int kPdfItem = 0;
constexpr int kHtmlItem = 1;

}  // namespace

// Static because its result is passed to the base class constructor, before this object is
// complete.
std::vector<forms::ControlDesc> ReportForm::describe() {
    return {
        forms::label("TechnicianLabel", "", "Technician", forms::at(0, 0)),
        forms::textEdit("TechnicianEdit", "", "", 0, forms::at(0, 1)),
        forms::label("SiteLabel", "", "Site", forms::at(1, 0)),
        forms::textEdit("SiteEdit", "", "", 0, forms::at(1, 1)),
        forms::label("TagLabel", "", "Tag", forms::at(2, 0)),
        forms::textEdit("TagEdit", "", "", 0, forms::at(2, 1)),
        forms::checkBox("PasswordCheckBox", "",
                        "Attach the device's password to the configuration file",
                        forms::at(3, 0, 1, 2)),
        forms::radioGroup("FormatGroup", "", " File type ", {"PDF", "HTML"}, 2,
                          forms::at(4, 0, 1, 2)),
        forms::button("MakeButton", "", "Make report\u2026", forms::at(5, 0)),
        forms::button("CancelButton", "", "Cancel", forms::at(5, 1)),
    };
}

ReportForm::ReportForm(const ReportFields& fields, bool pdf) : Form(describe()) {
    setCaption("Commissioning report");
    edit("TechnicianEdit").setText(fields.technician);
    edit("SiteEdit").setText(fields.site);
    edit("TagEdit").setText(fields.tag);
    checkBox("PasswordCheckBox").setChecked(fields.includePassword);
    forms::RadioGroup& format = radioGroup("FormatGroup");
    format.setItemIndex(pdf ? kPdfItem : kHtmlItem);
    // Without PDF support the group stays fixed on HTML.
    format.setEnabled(pdf);
    // Only this handler sets accepted_, so closing the window in another way counts as cancelled.
    // The handlers capture this, so the form must not be moved or copied.
    button("MakeButton").OnClick = [this](forms::Button&) {
        accepted_ = true;
        setVisible(false);
    };
    button("CancelButton").OnClick = [this](forms::Button&) { setVisible(false); };
}

ReportFields ReportForm::fields() const {
    return {edit("TechnicianEdit").text(), edit("SiteEdit").text(), edit("TagEdit").text(),
            checkBox("PasswordCheckBox").checked()};
}

// An index other than the PDF item, including no selection, counts as HTML.
ReportFormat ReportForm::format() const {
    return radioGroup("FormatGroup").itemIndex() == kPdfItem ? ReportFormat::Pdf
                                                             : ReportFormat::Html;
}

}  // namespace tessaline::app
