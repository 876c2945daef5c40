// Program start without and with a settings file, the link settings stored at the end,
// the splash and the About box.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ShellFixture.h"
#include "app/SettingsFile.h"
#include "app/VersionText.h"
#include "device/ApplyModel.h"
#include "forms/Button.h"
#include "forms/ComboBox.h"
#include "forms/Edit.h"
#include "forms/GroupBox.h"
#include "forms/Label.h"
#include "forms/PageControl.h"
#include "forms/TabSheet.h"

namespace tessaline::test {
namespace {

using ::testing::ElementsAre;

// Each test drives the whole window through the fixture's start(), which runs FormCreate on a
// clock that only the start-up's own sleeps move forward. A settings file has to lie in dir_
// before start(), because the pop-up switch is already in force when start() returns. Link
// settings are checked after FormShow as well, and FormClose writes them back to the file. Dialogs
// and message boxes go to ui_, which records them and plays the user's part.
class StartUpTest : public ShellFixture {};

TEST_F(StartUpTest, WithoutASettingsFile) {
    start();
    window_->FormShow();

    EXPECT_TRUE(form().ShowPopups);
    EXPECT_EQ(form().IniFileName, settingsFile().string());
    EXPECT_EQ(form().VersionText, "Version: 1.0 (build: 0.0)");
    EXPECT_EQ(form().session().CurrentDevice.serialNumber(), -1);
    EXPECT_EQ(form().session().ReadSerialNumber, -1);
    // ElementsAre() without arguments matches only an empty list, so no sheet may be shown yet.
    // The configuration sheet is still expected as the active, highlighted page.
    EXPECT_THAT(device::shownSheets(form()).shownNames(), ElementsAre());
    forms::PageControl& pages = form().pageControl("PageControl1");
    EXPECT_EQ(pages.activePage(), &form().tabSheet("ConfigurationSheet"));
    EXPECT_TRUE(pages.activePage()->highlighted());
    EXPECT_EQ(form().button("ConnectButton").caption(), "Connect device");
    EXPECT_FALSE(form().button("DownloadButton").enabled());

    // 9600 baud, 8 data bits, no parity, 1 stop bit, RTU, RTU time-out 20, replies ended
    // by their length.
    TModThread& link = *window_->Modbus1().ModThread();
    EXPECT_EQ(link.SettingsText(), "9600,N,8,1");
    EXPECT_EQ(link.framing(), modbus::Framing::Rtu);
    EXPECT_EQ(link.RtuTimeout(), 20);
    EXPECT_TRUE(link.EndOnLength());
    EXPECT_EQ(dialog().label("ReplyEndLabel").caption(),
              "Replies end as soon as they are complete (length mode)");
    EXPECT_EQ(dialog().edit("RTUEdit").text(), "20");
    EXPECT_TRUE(dialog().IsRtu());
    EXPECT_EQ(dialog().caption(), "Port Setup");
    EXPECT_EQ(dialog().label("Label4").caption(), "No response time-out");
    EXPECT_FALSE(dialog().groupBox("MiscellaneousBox").visible());
    EXPECT_TRUE(dialog().edit("BusAddressEdit").visible());
    EXPECT_EQ(window_->Modbus1().GetBusAddress(), 1);
    EXPECT_EQ(window_->Modbus1().LightPicture(), 0);
}

TEST_F(StartUpTest, SplashStaysASecondAndIgnoresClicks) {
    start();
    // An assertion that stops the test, because the next lines index the first recorded form.
    ASSERT_EQ(ui_.forms().size(), 1u);
    EXPECT_EQ(ui_.forms()[0].caption, "Tessaline");
    EXPECT_FALSE(ui_.forms()[0].modal);
    // Taken by start() directly after its Click() on the splash, so a splash that a click could
    // close would show up as false here.
    EXPECT_TRUE(splashOpenAfterClick_);
    // The fake clock moves only by the steps the start-up sleeps, so the difference is exactly
    // their sum. The upper bound leaves room for a last step that overshoots by less than 100 ms:
    // steps of 30 ms, for example, would end at 1020.
    EXPECT_GE(clock_ - splashShownAt_, std::chrono::milliseconds(1000));
    EXPECT_LT(clock_ - splashShownAt_, std::chrono::milliseconds(1100));
    EXPECT_EQ(window_->SplashForm(), nullptr);  // closed and discarded
}

TEST_F(StartUpTest, PopupSwitchFromTheSettingsFile) {
    // Only a value of 0 switches the pop-ups off. Section and key match in either case and with
    // spaces around them; 2 counts as on, the non-number "no" falls back to on, and a Show key in
    // another section has no effect.
    const struct {
        const char* text;
        bool shown;
    } cases[] = {{"", true},
                 {"[Popups]\r\nShow=0\r\n", false},
                 {"[popups]\r\n show = 0 \r\n", false},
                 {"[Popups]\r\nShow=2\r\n", true},
                 {"[Popups]\r\nShow=no\r\n", true},
                 {"[Modbus]\r\nShow=0\r\n", true}};
    for (const auto& c : cases) {
        dir_.write("tessaline.ini", c.text);
        EXPECT_EQ(app::ReadShowPopups(settingsFile()), c.shown) << c.text;
    }
    EXPECT_TRUE(app::ReadShowPopups(dir_ / "absent.ini"));
    // The extension is replaced where there is one (tool.exe gives tool.ini) and added where there
    // is none.
    EXPECT_EQ(app::SettingsFileFor("/opt/tool/tessaline"), "/opt/tool/tessaline.ini");
    EXPECT_EQ(app::SettingsFileFor("/opt/tool/tool.exe"), "/opt/tool/tool.ini");
    EXPECT_EQ(app::MakeVersionText({2, 14, 3, 907}), "Version: 2.14 (build: 3.907)");
}

TEST_F(StartUpTest, StoredLinkSettingsOverrideTheDefaultsAndAreSavedBack) {
    // start() gets no port mappings here, so COM5 is not among the test's ports. The file expected
    // after closing has Port=COM1 in its place.
    dir_.write("tessaline.ini",
               "[Popups]\r\nShow=0\r\n[Modbus]\r\nSpeed=19200\r\nProtocol=ASCII\r\n"
               "RTUTimeOut=0\r\nPort=COM5\r\n");
    start();
    EXPECT_FALSE(form().ShowPopups);
    window_->FormShow();
    TModThread& link = *window_->Modbus1().ModThread();
    EXPECT_EQ(link.SettingsText(), "19200,N,8,1");
    EXPECT_EQ(link.framing(), modbus::Framing::Ascii);
    // A stored 0 is a value of its own and must not be taken for a missing key, which would give
    // the default of 20.
    EXPECT_EQ(link.RtuTimeout(), 0);

    // Changed in the dialog only, so Retries=6 in the file shows that closing stores the current
    // settings and not just those that were loaded.
    dialog().SetRetries(6);
    ASSERT_TRUE(window_->FormClose());
    // The whole file is compared: [Popups] stays untouched, the keys already present keep their
    // places, and the missing ones follow at the end of [Modbus] in a fixed order. A new or
    // reordered key needs a change here.
    EXPECT_EQ(dir_.read("tessaline.ini"),
              "[Popups]\r\nShow=0\r\n[Modbus]\r\nSpeed=19200\r\nProtocol=ASCII\r\n"
              "RTUTimeOut=0\r\nPort=COM1\r\nDatabits=8 bits\r\nParity=None\r\nStopbits=1 bit\r\n"
              "Retries=6\r\nTimeOut=500\r\nEndOnLength=1\r\n");
}

TEST_F(StartUpTest, SilenceModeStaysWhereTheSettingsFileChoseIt) {
    // Length mode is the default, so only a stored 0 can bring silence mode. It has to survive
    // both FormShow and the save on closing.
    dir_.write("tessaline.ini", "[Modbus]\r\nEndOnLength=0\r\n");
    start();
    window_->FormShow();
    EXPECT_FALSE(window_->Modbus1().ModThread()->EndOnLength());
    EXPECT_EQ(dialog().label("ReplyEndLabel").caption(),
              "Replies end when the line falls silent (silence mode)");
    ASSERT_TRUE(window_->FormClose());
    EXPECT_NE(dir_.read("tessaline.ini").find("EndOnLength=0"), std::string::npos);
}

TEST_F(StartUpTest, AboutBoxOpensFromTheRightMostPanelOnly) {
    start();
    // Drops the splash that start() recorded, so the counts below are of About boxes alone.
    ui_.clearRecords();
    // The bar is 782 wide and 19 high here, and the right-most panel begins at x = 670, so 669 is
    // the last column outside it.
    window_->StatusBar1MouseMove(669, 5, 782, 19);
    window_->StatusBar1Click();
    EXPECT_TRUE(ui_.forms().empty());
    // One step outside on three sides: x equal to the width, y above the top, and y equal to the
    // height.
    for (auto [x, y] : {std::pair{782, 5}, {700, -1}, {700, 19}}) {
        window_->StatusBar1MouseDown(x, y, 782, 19);
        EXPECT_FALSE(form().OverAboutPanel) << x << "," << y;
    }

    // The click handler gets no coordinates, so it relies on OverAboutPanel as the last mouse
    // event left it. A mouse event therefore has to come before each click.
    window_->StatusBar1MouseDown(670, 0, 782, 19);
    EXPECT_TRUE(form().OverAboutPanel);
    ui_.answerForm([](forms::Form& about) {
        EXPECT_EQ(about.label("VersionLabel").caption(), "Version: 1.0 (build: 0.0)");
        EXPECT_EQ(about.label("TitleLabel").caption(), "Tessaline");
        static_cast<app::TStartUpForm&>(about).Click();
    });
    window_->StatusBar1Click();
    ASSERT_EQ(ui_.forms().size(), 1u);
    EXPECT_TRUE(ui_.forms()[0].modal);

    ui_.answerForm([](forms::Form& about) { static_cast<app::TStartUpForm&>(about).KeyPress(); });
    // The opposite corner, the last position still inside. The records were not cleared in
    // between, so this second box brings the count to two.
    window_->StatusBar1MouseUp(781, 18, 782, 19);
    window_->StatusBar1Click();
    EXPECT_EQ(ui_.forms().size(), 2u);
}

TEST_F(StartUpTest, PortSetupButtonShowsTheDialogWithoutWaiting) {
    start();
    ui_.clearRecords();
    // The empty answer leaves the dialog alone; the test needs only the record of its opening.
    ui_.answerForm([](forms::Form&) {});
    form().button("ModbusButton").userClick();
    ASSERT_EQ(ui_.forms().size(), 1u);
    EXPECT_EQ(ui_.forms()[0].caption, "Port Setup");
    EXPECT_FALSE(ui_.forms()[0].modal);
}

}  // namespace
}  // namespace tessaline::test
