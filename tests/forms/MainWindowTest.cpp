// The main window's model as built from the frame and page descriptions.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>

#include "forms/Button.h"
#include "forms/ComboBox.h"
#include "forms/GroupBox.h"
#include "forms/Label.h"
#include "forms/PageControl.h"
#include "forms/StatusBar.h"
#include "forms/TDorvelForm.h"
#include "forms/TabSheet.h"
#include "forms/pages/MainWindowPages.h"
#include "support/FakeUi.h"

namespace tessaline::forms {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// Each test gets its own window. The ui must stay declared before the form: members are built in
// declaration order and the form is constructed from it, and on teardown the form goes first.
struct MainWindow : ::testing::Test {
    test::FakeUi ui;
    TDorvelForm form{ui};
};

// Needs no form, so it runs on the plain description list. The duplicated names are gathered into
// a vector instead of being checked one at a time, so a failure prints all of them together.
TEST(MainWindowDescription, EveryControlNameIsUnique) {
    std::map<std::string, int> count;
    for (const ControlDesc& d : describeMainWindow()) ++count[d.name];
    std::vector<std::string> twice;
    for (const auto& [name, n] : count)
        if (n > 1) twice.push_back(name);
    EXPECT_THAT(twice, IsEmpty());
}

TEST_F(MainWindow, HasTheSixteenPagesInOrderWithHomeActive) {
    std::vector<std::pair<std::string, std::string>> pages;
    // Name and caption are compared as pairs because captions repeat: both "TotalSheet" and
    // "TotalASheet" show "Total", so only the name tells such twins apart.
    for (TabSheet* sheet : form.pageControl("PageControl1").pages())
        pages.emplace_back(sheet->name(), sheet->caption());
    EXPECT_THAT(pages, ElementsAreArray(std::vector<std::pair<std::string, std::string>>{
                           {"ConfigurationSheet", "HOME"},
                           {"RuntimeSheet", "Runtime Values"},
                           {"TotalSheet", "Total"},
                           {"TotalASheet", "Total"},
                           {"FlowrateSheet", "Flow Rate"},
                           {"FlowrateASheet", "Flow Rate"},
                           {"DisplaySheet", "Display"},
                           {"FlowmeterSheet", "Flowmeter"},
                           {"FlowmeterASheet", "Flowmeter"},
                           {"LinearisationSheet", "Linearization"},
                           {"LinearisationASheet", "Linearization"},
                           {"AnalogSheet", "Analog Output"},
                           {"PulseSheet", "Pulse Output"},
                           {"CommunicationSheet", "Modbus"},
                           {"LogParamSheet", "Datalogging"},
                           {"OthersSheet", "Others"},
                       }));
    // Compares addresses, so the active page has to be the very object that the lookup by name
    // returns, not just an equal one.
    EXPECT_EQ(form.pageControl("PageControl1").activePage(), &form.tabSheet("ConfigurationSheet"));
    EXPECT_EQ(form.caption(), "Tessaline");
}

TEST_F(MainWindow, EveryControlSitsInTheFrameOrOnAPage) {
    std::vector<std::string> top;
    // The empty name asks for the controls that have no parent control. The list has to match
    // exactly, so a control whose description lacks a parent would appear here as an extra entry.
    for (Control* c : form.children("")) top.push_back(c->name());
    EXPECT_THAT(top, ElementsAre("ToolBarPanel", "StatusBar1", "PageControl1", "Modbus1"));
}

TEST_F(MainWindow, FlagsStartClearedWithNoReadSerialNumber) {
    EXPECT_TRUE(form.ShowPopups);
    // -1 stands for "nothing read yet", which keeps 0 distinct from the starting state.
    EXPECT_EQ(form.session().ReadSerialNumber, -1);
    // The flags are joined with ||, so a single one that starts set fails the check. The failure
    // message does not say which one it was.
    EXPECT_FALSE(form.session().LogHeaderWritten || form.Updating || form.LoadingValues ||
                 form.TimeResetRequested || form.session().DeviceIdentified || form.OverAboutPanel);
    EXPECT_EQ(form.session().VariantText, "");
    // The form has to refer to the fixture's own ui object; a copy would have another address.
    EXPECT_EQ(&form.ui(), &ui);
}

TEST_F(MainWindow, CommandButtonsCarryTheirCaptions) {
    const std::vector<std::pair<const char*, const char*>> buttons = {
        {"LoadDefaultButton", "Default Config."},
        {"LoadConfigButton", "Load Config."},
        {"SaveConfigButtonNew", "Save Config."},
        {"UploadButton", "Write to device"},
        {"DownloadButton", "Read device"},
        {"ModbusButton", "Port Setup"},
        {"ConnectButton", "Connect device"},
        {"LogdataButton", "Read log data"},
        {"RestartButton", "Restart device"},
        {"FactoryResetButton", "Factory reset"},
        {"OfflineButton", "Enter offline configuration"},
        {"FactoryConfigButton", "Factory Config."},
        {"SaveDefaultButton", "Save Default"},
        {"RefeshButton", "Refresh"},
        {"ClearTotalButton", "Clear Total"},
    };
    for (const auto& [name, caption] : buttons) {
        // The name is appended to the message because every round of the loop fails at the same
        // place in the source.
        EXPECT_EQ(form.button(name).caption(), caption) << name;
        EXPECT_TRUE(form.button(name).visible()) << name;
    }
    // A different control from "SaveConfigButtonNew" in the table above: that one is shown, while
    // this one has to exist but stay hidden.
    EXPECT_FALSE(form.button("SaveConfigButton").visible());
}

TEST_F(MainWindow, OfflineChoiceOffersTheCatalogueWithoutSelection) {
    EXPECT_EQ(form.groupBox("OfflineGroup").caption(), " Offline Configuration ");
    const ComboBox& models = form.comboBox("ModelBox");
    EXPECT_THAT(models.items(), ElementsAre("T052-A", "T052-U", "T052-P", "T052-P-QD", "T054-A",
                                            "T054-U", "T054-P", "T054-P-QD"));
    // -1 means no item is chosen, although the list is filled. An index of 0 would already mean
    // "T052-A".
    EXPECT_EQ(models.itemIndex(), -1);
    const ComboBox& revisions = form.comboBox("RevisionBox");
    // The box shows this text while disabled, so it has to be readable before a revision can be
    // picked.
    EXPECT_EQ(revisions.text(), "Any revision");
    EXPECT_FALSE(revisions.enabled());
}

TEST_F(MainWindow, InstructionTextGuidesThroughConnectAndOffline) {
    const std::string& text = form.label("ModelLabel").caption();
    // Searching backwards from position 0 can match only at the very start, so this is a "starts
    // with" test: 0 on a match, npos otherwise.
    EXPECT_EQ(text.rfind("Please connect your device", 0), 0u);
    // The two CR LF pairs make the blank line that separates the offline paragraph from the one
    // before it.
    EXPECT_NE(text.find("\r\n\r\nBy selecting Offline Configuration"), std::string::npos);
    EXPECT_NE(text.find("click 'Enter offline configuration'."), std::string::npos);
}

TEST_F(MainWindow, StatusLineEndsInTheAboutPanelAt670) {
    const StatusBar& status = form.statusBar("StatusBar1");
    // An assertion that ends the test, because the lines below index the panels up to 2 and would
    // read past the end of a shorter list.
    ASSERT_EQ(status.panelCount(), 3);
    EXPECT_EQ(status.panelText(0), " Current Device: no device detected");
    EXPECT_EQ(status.panelText(1), " Status: no device detected");
    EXPECT_EQ(status.panelText(2), "About...");
    // The first two widths together give the left edge of the "About..." panel. Either width may
    // change as long as the other makes up for it and the sum stays 670.
    EXPECT_EQ(status.panels()[0].width + status.panels()[1].width, 670);
    EXPECT_EQ(status.panels()[2].alignment, Alignment::Center);

    const StatusBar& link = form.statusBar("Modbus1");
    // Guards the indexing below in the same way, here up to panel 4.
    ASSERT_EQ(link.panelCount(), 5);
    EXPECT_TRUE(link.panels()[0].ownerDrawn);
    EXPECT_EQ(link.panelText(2), "RadEzezad Idle");
    EXPECT_EQ(link.panelText(3), "Last Result: none");
    EXPECT_EQ(link.panelText(4), "No port");
}

TEST_F(MainWindow, RuntimePageStartsUndetermined) {
    const std::vector<std::pair<const char*, const char*>> labels = {
        {"RuntimeFlowrateCaption", "Flow rate ="},  {"RuntimeTotalCaption", "Total ="},
        {"RuntimeAccTotalCaption", "Acc. Total ="}, {"RuntimeBatteryCaption", "Battery status ="},
        {"RuntimeErrorCaption", "Error status ="},  {"lblBatteryStatus", "0 - Not determined"},
        {"lblErrorStatus", "0 - Not determined"},   {"FlowIntLabel", "/ Sec"},
    };
    for (const auto& [name, caption] : labels) EXPECT_EQ(form.label(name).caption(), caption);
    // For these unit labels only the place is fixed, not the caption. The parent is compared by
    // address with the sheet object itself.
    for (const char* name : {"FlowrateUnitLabel", "TotalUnitLabel", "AccTotalUnitLabel"})
        EXPECT_EQ(form.label(name).parent(), &form.tabSheet("RuntimeSheet")) << name;
}

}  // namespace
}  // namespace tessaline::forms
