// The port setup dialog's list of ports and its "Ports-list changed:" message, against a
// fake /dev in which the test plugs and unplugs adapters.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "LinkDialogFixture.h"
#include "forms/CheckBox.h"
#include "forms/ComboBox.h"
#include "forms/Edit.h"
#include "support/Platform.h"

namespace tessaline::test {
namespace {

using ::testing::ElementsAre;

class PortListTest : public LinkDialogFixture {
protected:
    void SetUp() override {
        // The fake tree imitates Linux device files, so there is nothing to list on Windows.
        TESSALINE_SKIP_ON_WINDOWS("the ports come from a fake Linux device tree (/dev, /sys)");
        // Plugged in before the dialog is made, so the first look already knows COM33 and has no
        // change to report.
        plugUsb(0);  // COM33
        makeDialog();
    }
    forms::ComboBox& list() { return dialog_->comboBox("ComPortComboBox"); }
    forms::Edit& changed() { return dialog_->edit("ComportChanged"); }
    // The tests expect port number 33 plus the index, so ttyUSB0 is COM33 and ttyUSB4 is COM37.
    std::string usb(int index) const {
        return (root() / "dev" / ("ttyUSB" + std::to_string(index))).string();
    }
};

TEST_F(PortListTest, OffersThePortsThatExistWithTheirDevices) {
    // Item 0 is the line for no port, so real ports start at item 1, while KnownPorts and
    // KnownPaths start with the first real port.
    EXPECT_THAT(list().items(), ElementsAre("<< No port selected >>", "COM33 (" + usb(0) + ")"));
    EXPECT_EQ(list().itemIndex(), 0);
    EXPECT_THAT(dialog_->KnownPorts(), ElementsAre("COM33"));
    EXPECT_THAT(dialog_->KnownPaths(), ElementsAre(usb(0)));
    EXPECT_EQ(changed().text(), "");  // the first look reports nothing
}

TEST_F(PortListTest, NewPortIsReportedOnMoneyGreenWhenTheListDropsDown) {
    plugUsb(4);
    list().userDropDown();
    EXPECT_EQ(changed().text(), " New port found: COM37");
    EXPECT_EQ(changed().colour(), forms::Colour::rgb(0xC0, 0xDC, 0xC0));
    EXPECT_THAT(dialog_->KnownPorts(), ElementsAre("COM33", "COM37"));
    // The second look finds nothing new and must not wipe the message of the first.
    list().userDropDown();
    EXPECT_EQ(changed().text(), " New port found: COM37");  // the message stays until cleared
}

TEST_F(PortListTest, RemovedPortIsReportedAndItsSelectionDropped) {
    plugUsb(1);
    // Makes COM34 known and selectable before it is unplugged; otherwise the later look would have
    // nothing to miss.
    dialog_->RefreshPortList();
    list().setItemIndex(2);  // COM34
    unplugUsb(1);
    list().userDropDown();
    EXPECT_EQ(changed().text(), " Port removed: COM34");
    EXPECT_EQ(changed().colour(), forms::Colour::of(forms::Colour::Role::ActiveBorder));
    // The selection falls back to the line for no port, not to the neighbouring COM33.
    EXPECT_EQ(list().itemIndex(), 0);
}

TEST_F(PortListTest, SelectionIsKeptAcrossARefresh) {
    list().setItemIndex(1);
    plugUsb(2);
    dialog_->RefreshPortList();
    // Compared by text and number, since a refresh may rebuild the items around the selection.
    EXPECT_EQ(list().text(), "COM33 (" + usb(0) + ")");
    EXPECT_EQ(dialog_->GetPortNumber(), 33);
}

TEST_F(PortListTest, ShowAllOffersEveryNumberButReportsOnlyRealChanges) {
    dialog_->checkBox("AllPortsCheckBox").userClick();
    // The line for no port plus COM1 to COM255, so here an item's index equals its port number.
    ASSERT_EQ(list().items().size(), 256u);
    EXPECT_EQ(list().items()[1], "COM1 (" + (root() / "dev/ttyS0").string() + ")");
    EXPECT_EQ(list().items()[255], "COM255");
    // The added numbers are not devices that appeared, so the message stays empty until COM36 is
    // really plugged in.
    EXPECT_EQ(changed().text(), "");
    plugUsb(3);
    list().userDropDown();
    EXPECT_EQ(changed().text(), " New port found: COM36");
}

TEST_F(PortListTest, AnItemThatNamesNoPortSelectsNone) {
    dialog_->checkBox("AllPortsCheckBox").setChecked(true);
    list().setItemIndex(200);
    EXPECT_EQ(dialog_->GetPortNumber(), 200);
    list().setItemIndex(-1);
    // With no item selected the port number reads as 0, and the list ends up on item 0.
    EXPECT_EQ(dialog_->GetPortNumber(), 0);
    EXPECT_EQ(list().itemIndex(), 0);
}

TEST_F(PortListTest, RefreshFromTheLinkClearsTheMessage) {
    plugUsb(5);
    list().userDropDown();
    ASSERT_NE(changed().text(), "");
    // Unlike a drop-down, this refresh resets both the text and the colour.
    dialog_->RefreshFromThread();
    EXPECT_EQ(changed().text(), "");
    EXPECT_EQ(changed().colour(), forms::Colour::of(forms::Colour::Role::Window));
}

}  // namespace
}  // namespace tessaline::test
