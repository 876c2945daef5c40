// Entering and leaving offline configuration, and moving through the pages it shows.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ShellFixture.h"
#include "device/ApplyModel.h"
#include "forms/Button.h"
#include "forms/ComboBox.h"
#include "forms/PageControl.h"
#include "forms/TabSheet.h"

namespace tessaline::test {
namespace {

using ::testing::ElementsAre;

// Enters and leaves offline configuration the way a user does, by choosing a model and clicking
// one button that works both ways. The session's serial number tells the state: -1 is no device, 0
// is offline. The tests compare it with the pages shown, the page in front and the controls that
// are enabled, since these have to change together. No device or port is needed.
class OfflineModeTest : public ShellFixture {
protected:
    void SetUp() override {
        start();
        // Drops what the start itself recorded, so that the message counts in the tests start from
        // zero.
        ui_.clearRecords();
    }
    void choose(const std::string& model) {
        forms::ComboBox& models = form().comboBox("ModelBox");
        models.userSelect(models.indexOf(model));
    }
    void clickOffline() { form().button("OfflineButton").userClick(); }
    std::vector<std::string_view> shown() { return device::shownSheets(form()).shownNames(); }
    std::string activePage() { return form().pageControl("PageControl1").activePage()->name(); }
};

TEST_F(OfflineModeTest, WithoutAModelTheUserIsAskedToChooseOne) {
    // Accepts the box in advance, as it comes up while the click is still being handled.
    ui_.acceptOkBoxes();
    clickOffline();
    ASSERT_EQ(ui_.messages().size(), 1u);
    EXPECT_EQ(ui_.messages()[0].text, "You have not selected a device for offline configuration.");
    EXPECT_EQ(ui_.messages()[0].title, "Please select device");
    EXPECT_EQ(ui_.messages()[0].icon, MsgIcon::None);
    EXPECT_EQ(ui_.messages()[0].buttons, MsgButtons::Ok);
    EXPECT_EQ(form().session().CurrentDevice.serialNumber(), -1);
    EXPECT_THAT(shown(), ElementsAre());
    EXPECT_TRUE(form().comboBox("ModelBox").enabled());
}

TEST_F(OfflineModeTest, EnteringShowsTheModelsPagesAndLoadsItsDefaults) {
    // Stands for a record left by an earlier device. Entering keeps its revision, but the datalog
    // flag must not bring a datalogging page to a T052-A.
    form().session().CurrentDevice.setRevision(10203);
    form().session().CurrentDevice.setHasDatalog(true);
    choose("T052-A");
    clickOffline();

    EXPECT_TRUE(ui_.messages().empty());
    EXPECT_EQ(form().session().CurrentDevice.serialNumber(), 0);
    EXPECT_EQ(form().session().CurrentDevice.model(), "T052-A");
    EXPECT_EQ(form().session().CurrentDevice.variant(), 'A');
    EXPECT_EQ(form().session().CurrentDevice.revision(), 10203);
    // The order counts as well: ElementsAre compares the names one by one, and Next and Previous
    // walk through the pages in sequence.
    EXPECT_THAT(shown(), ElementsAre("RuntimeSheet", "TotalASheet", "FlowrateASheet",
                                     "DisplaySheet", "FlowmeterASheet", "AnalogSheet", "PulseSheet",
                                     "CommunicationSheet", "OthersSheet"));
    // The new pages are shown, but the one in front does not change.
    EXPECT_EQ(activePage(), "ConfigurationSheet");
    EXPECT_EQ(form().button("OfflineButton").caption(), "Leave offline configuration");
    for (const char* on : {"LoadDefaultButton", "LoadConfigButton", "SaveConfigButtonNew",
                           "FactoryConfigButton", "SaveDefaultButton", "OfflineButton"})
        EXPECT_TRUE(form().control(on).enabled()) << on;
    // Choosing another model and the actions on a connected device are blocked until offline
    // configuration is left.
    for (const char* off : {"ModelBox", "ConnectButton", "DownloadButton", "LogdataButton"})
        EXPECT_FALSE(form().control(off).enabled()) << off;
    // The model's default file for the record's revision, made from the factory values.
    EXPECT_TRUE(std::filesystem::exists(dir_ / "T052-A_010203_dft.ini"));
}

TEST_F(OfflineModeTest, LeavingHidesThePagesAndFreesTheModelChoice) {
    choose("T054-P");
    clickOffline();
    // The second click on the same button leaves again.
    clickOffline();
    EXPECT_EQ(form().session().CurrentDevice.serialNumber(), -1);
    // The model's name outlives leaving; the serial number alone says that there is no device any
    // more.
    EXPECT_EQ(form().session().CurrentDevice.model(), "T054-P");
    EXPECT_THAT(shown(), ElementsAre());
    EXPECT_EQ(activePage(), "ConfigurationSheet");
    EXPECT_TRUE(form().comboBox("ModelBox").enabled());
    EXPECT_EQ(form().button("OfflineButton").caption(), "Enter offline configuration");
    EXPECT_TRUE(ui_.messages().empty());
}

TEST_F(OfflineModeTest, ModelWithoutPagesChangesNothing) {
    // This model has no pages for offline use, so the click must leave the session as it was at
    // the start, with serial number -1 and no model name, and the model choice open.
    choose("T054-U");
    clickOffline();
    EXPECT_EQ(form().session().CurrentDevice.serialNumber(), -1);
    EXPECT_EQ(form().session().CurrentDevice.model(), "");
    EXPECT_THAT(shown(), ElementsAre());
    EXPECT_TRUE(form().comboBox("ModelBox").enabled());
}

TEST_F(OfflineModeTest, NavigationSkipsHiddenPagesAndWraps) {
    choose("T054-P-QD");  // without datalogging: no "Datalogging" page
    clickOffline();
    forms::PageControl& pages = form().pageControl("PageControl1");

    // Puts the page in front first, because the buttons step from the active page.
    pages.userSelectPage(form().tabSheet("TotalSheet"));
    form().button("btnNextTotal").userClick();
    EXPECT_EQ(activePage(), "FlowrateSheet");
    // The highlight has to move along with the page, so both the new and the old tab are checked.
    EXPECT_TRUE(form().tabSheet("FlowrateSheet").highlighted());
    EXPECT_FALSE(form().tabSheet("TotalSheet").highlighted());
    form().button("btnPrevFlowrate").userClick();
    EXPECT_EQ(activePage(), "TotalSheet");

    pages.userSelectPage(form().tabSheet("CommunicationSheet"));
    form().button("btnNextCommunication").userClick();
    EXPECT_EQ(activePage(), "OthersSheet");  // past the hidden "Datalogging" page
    form().button("btnLastPage").userClick();
    EXPECT_EQ(activePage(), "ConfigurationSheet");  // "Finish" wraps round to HOME
    EXPECT_TRUE(form().tabSheet("ConfigurationSheet").highlighted());
    EXPECT_FALSE(form().tabSheet("OthersSheet").highlighted());
    // The step starts from the active page and not from the one the button is named after: from
    // OthersSheet it would lead to an earlier page, but from HOME it wraps to OthersSheet.
    form().button("btnPrevOthers").click();
    EXPECT_EQ(activePage(), "OthersSheet");  // backwards from HOME wraps to the last page
}

}  // namespace
}  // namespace tessaline::test
