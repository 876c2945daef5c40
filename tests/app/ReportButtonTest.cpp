// "Report…" on the HOME page: enabled once there is a configuration to report, the free
// fields remembered in the settings file, the report written as the file type chosen.

#include <gmock/gmock.h>

#include "ShellFixture.h"
#include "app/ReportForm.h"
#include "forms/Button.h"
#include "forms/ComboBox.h"
#include "forms/Edit.h"
#include "forms/RadioGroup.h"

namespace tessaline::test {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

class ReportButtonTest : public ShellFixture {
protected:
    void SetUp() override {
        start();
        ui_.clearRecords();
        ui_.acceptOkBoxes();
    }
    bool reportEnabled() { return form().button("ReportButton").enabled(); }
    // The user fills in the technician (or leaves the field as it is) and makes the report.
    void fillIn(const std::optional<std::string>& technician, bool make = true) {
        ui_.answerForm([technician, make, this](forms::Form& window) {
            shownTechnician_ = window.edit("TechnicianEdit").text();
            shownTag_ = window.edit("TagEdit").text();
            const forms::RadioGroup& format = window.radioGroup("FormatGroup");
            shownFormat_ = format.enabled() ? format.itemText() : format.itemText() + " only";
            if (technician) window.edit("TechnicianEdit").setText(*technician);
            window.button(make ? "MakeButton" : "CancelButton").click();
        });
    }
    std::string shownTechnician_;
    std::string shownTag_;
    std::string shownFormat_;
};

TEST_F(ReportButtonTest, OfflineReportOfTheLoadedFile) {
    EXPECT_FALSE(reportEnabled());
    forms::ComboBox& models = form().comboBox("ModelBox");
    models.userSelect(models.indexOf("T054-P"));
    form().button("OfflineButton").userClick();
    EXPECT_FALSE(reportEnabled());  // nothing loaded yet
    ui_.answerOpenFile(std::string(TESSALINE_FILES_GOLDEN_DIR) + "/T054-P_configuration.cvc");
    form().button("LoadConfigButton").userClick();
    ASSERT_TRUE(reportEnabled());

    fillIn("A. Tech");
    ui_.answerSaveFile((dir_ / "offline.html").string());
    form().button("ReportButton").userClick();
    const std::string html = dir_.read("offline.html");
    EXPECT_THAT(html, HasSubstr("<td>A. Tech</td>"));
    EXPECT_THAT(html, HasSubstr("<tr><td>Others - Tagnumber</td><td>123</td></tr>"));
    EXPECT_THAT(dir_.read("tessaline.ini"), HasSubstr("Technician=A. Tech"));
    // The tag offered is the configuration's; the window without a PDF maker offers HTML.
    EXPECT_EQ(shownTag_, "123");
    EXPECT_THAT(html, HasSubstr("<tr><td class=\"field\">Tag</td><td>123</td></tr>"));
    EXPECT_THAT(dir_.read("tessaline.ini"), Not(HasSubstr("Tag=")));
    EXPECT_EQ(shownFormat_, "HTML only");
    // The confirmation names the file, not the folder it went to.
    ASSERT_FALSE(ui_.messages().empty());
    EXPECT_EQ(ui_.messages().back().text, "Report written to offline.html");

    // The next report starts from what was entered; cancelling writes nothing.
    fillIn(std::nullopt, false);
    form().button("ReportButton").userClick();
    EXPECT_EQ(shownTechnician_, "A. Tech");

    form().button("OfflineButton").userClick();  // leaving forgets the file
    EXPECT_FALSE(reportEnabled());
}

TEST_F(ReportButtonTest, AFileTypeThisBuildCannotWriteIsTold) {
    forms::ComboBox& models = form().comboBox("ModelBox");
    models.userSelect(models.indexOf("T054-P"));
    form().button("OfflineButton").userClick();
    ui_.answerOpenFile(std::string(TESSALINE_FILES_GOLDEN_DIR) + "/T054-P_configuration.cvc");
    form().button("LoadConfigButton").userClick();
    ui_.clearRecords();
    fillIn("A. Tech");
    ui_.answerSaveFile((dir_ / "offline.pdf").string());  // the test's window has no PDF maker
    form().button("ReportButton").userClick();
    ASSERT_FALSE(ui_.messages().empty());
    EXPECT_THAT(ui_.messages().back().text, HasSubstr("HTML only"));
}

}  // namespace
}  // namespace tessaline::test
