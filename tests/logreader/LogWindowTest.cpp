// The log window: its list box, the number of tries while it is open, the questions on
// reading, cancelling, closing and saving, the port setup button, and its opening from the
// main window.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "LogBench.h"
#include "forms/Button.h"
#include "forms/ComboBox.h"
#include "forms/Edit.h"
#include "forms/Label.h"
#include "forms/Memo.h"
#include "forms/PageControl.h"
#include "forms/Panel.h"
#include "forms/TDorvelForm.h"
#include "forms/TabSheet.h"
#include "logreader/LogWindowOpening.h"
#include "model/Device.h"
#include "model/DeviceRegisters.h"
#include "support/ScratchFolder.h"

namespace tessaline::test {
namespace {

using Names = std::vector<std::string>;

// Adds short ways to the two things most of these tests look at: the tries in the port setup
// dialog and the texts of the message boxes.
class LogWindowTest : public LogBench {
protected:
    int tries() const { return modbus->ConfigForm()->GetRetries(); }
    // at() throws when fewer boxes were shown, so a missing question fails the test instead of
    // reading past the end.
    std::string message(std::size_t i) const { return ui.messages().at(i).text; }

    ScratchFolder dir_;
};

TEST_F(LogWindowTest, ShowingListsTheDevicesListsAndMakesSingleTries) {
    startDevice(sim::sampleLogLists(3));
    showWindow();
    EXPECT_EQ(window->comboBox("cbLogLists").items(), (Names{"INTERVAL", "DAILY", "EVENTS"}));
    EXPECT_EQ(window->comboBox("cbLogLists").text(), "<< select >>");
    EXPECT_FALSE(window->panel("RawPanel").visible());
    // The bench set 3 tries. The window keeps that number in SavedTries and works with 1 while it
    // is open.
    EXPECT_EQ(tries(), 1);
    EXPECT_EQ(window->SavedTries, 3);
    EXPECT_EQ(window->caption(), "Tessaline - Logdata");
}

TEST_F(LogWindowTest, ListThatCannotBeSelectedKeepsItsPlace) {
    startDevice(sim::sampleLogLists(3));
    // One failing selection hits the first list only. Its entry stays as an empty text instead of
    // being dropped, so DAILY keeps index 1 and EVENTS index 2.
    faults->fail(kWriteFunction, model::kLogListSelectRegister, 2, 1);
    showWindow();
    EXPECT_EQ(window->comboBox("cbLogLists").items(), (Names{"", "DAILY", "EVENTS"}));
}

TEST_F(LogWindowTest, DeviceWithoutListsAsksToSelectOne) {
    startDevice({});
    showWindow();
    EXPECT_TRUE(window->comboBox("cbLogLists").items().empty());
    ui.acceptOkBoxes();
    // With nothing selected the button starts no readout and only shows the message.
    window->readOrCancelReadout();
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(message(0), "Please select a list to read.");
    EXPECT_EQ(ui.messages()[0].title, "Please select a list");
}

TEST_F(LogWindowTest, ClosingWhileReadingAsksAndNoKeepsTheReadoutRunning) {
    startDevice({listR(6)});
    showWindow();
    // The answers are used in order: No for the close at record 2, Yes for the close at record 4.
    ui.answer(MsgResult::No);
    ui.answer(MsgResult::Yes);
    bool stillOpenAfterNo = false;
    // The callback runs inside readList, while the readout is still under way. Closing from here
    // can therefore only ask the readout to stop; it ends later, once control is back in it.
    window->OnProgress = [&](const logreader::LogProgress& p) {
        if (p.records == 2) {
            EXPECT_FALSE(window->FormClose());
            // The state is noted here because it is gone when readList returns: by then the second
            // close has hidden the window.
            stillOpenAfterNo = window->visible() && window->Reading;
        }
        if (p.records == 4) {
            EXPECT_TRUE(window->FormClose());
        }
    };
    readList("R");
    EXPECT_TRUE(stillOpenAfterNo);
    EXPECT_EQ(message(0), "This will cancel the reading operation. Do you wish to proceed?");
    EXPECT_EQ(ui.messages()[0].title, "Cancel reading");
    EXPECT_EQ(ui.messages()[0].icon, MsgIcon::Question);
    EXPECT_FALSE(window->visible());
    // The readout ended after the record under way, and left the tries as the close did.
    EXPECT_EQ(lines()[7], "0000004;r4");
    EXPECT_EQ(lines()[8], std::string(71, '='));
    EXPECT_EQ(tries(), 3);
}

TEST_F(LogWindowTest, CancelDuringTheReadoutAsksAndStopsAfterTheRecord) {
    startDevice({listR(6)});
    showWindow();
    ui.answer(MsgResult::Yes);
    window->OnProgress = [&](const logreader::LogProgress& p) {
        // Pressing the same button during a readout means cancel. The readout stops after record
        // 2, so this branch runs once and one queued Yes is enough.
        if (p.records == 2) {
            EXPECT_EQ(window->button("btnReadData").caption(), "Cancel");
            window->readOrCancelReadout();
        }
    };
    readList("R");
    EXPECT_EQ(message(0), "Still reading log data, would you like to abort?");
    EXPECT_EQ(lines()[5], "0000002;r2");
    EXPECT_EQ(lines()[6], std::string(71, '='));
    // The head said 6 records: the last line says the readout is not whole.
    const std::vector<std::string> all = lines();
    EXPECT_EQ(std::vector(all.end() - 2, all.end()),
              (std::vector<std::string>{"Total number of retries: 0",
                                        "Readout stopped by the user after record 2 of 6."}));
    EXPECT_TRUE(window->Outcome().cancelled);
    EXPECT_EQ(window->button("btnReadData").caption(), "Read data");
    // Cancelling leaves the window open, so the single try stays in force. The 3 comes back only
    // with the close below.
    EXPECT_EQ(tries(), 1);
    ui.answer(MsgResult::No);
    EXPECT_TRUE(window->FormClose());  // unsaved: asks, and No closes without saving
    EXPECT_EQ(tries(), 3);
}

TEST_F(LogWindowTest, UnsavedReadoutIsOfferedForSavingAndSavedAsLines) {
    startDevice({listR(1)});
    showWindow();
    readList("R");
    const std::filesystem::path file = dir_ / "log.csv";
    // The first readout is still unsaved, so the next press asks before it can replace the lines.
    // Both answers must be queued before that press.
    ui.answer(MsgResult::Yes);  // save before reading again
    ui.answerSaveFile(file.string());
    readList("R");
    EXPECT_EQ(message(0), "You have not saved your data, would you like to do this now?");
    EXPECT_EQ(ui.messages()[0].title, "Data not exported");
    // The name is made of the list, the serial number padded to seven digits (12345 becomes
    // 0012345) and the bench's fixed time, with dashes in place of the colons.
    EXPECT_EQ(ui.fileDialogs().at(0).options.fileName, "R - 0012345 - 2024-05-01 10-00-00.csv");
    EXPECT_EQ(ui.fileDialogs().at(0).options.title, "Logdata - save to file...");
    EXPECT_EQ(ui.fileDialogs().at(0).options.defaultExt, "csv");
    EXPECT_FALSE(window->Unsaved);
    std::string expected;
    // Every line ends in CR LF, the last one included.
    for (const std::string& line : lines()) expected += line + "\r\n";
    EXPECT_EQ(dir_.read("log.csv"), expected);
    EXPECT_TRUE(window->FormClose());  // saved: no question
    EXPECT_EQ(ui.messages().size(), 1u);
}

TEST_F(LogWindowTest, FailedSaveSaysSoAndStaysUnsaved) {
    startDevice({listR(1)});
    showWindow();
    readList("R");
    std::filesystem::create_directory(dir_ / "log.csv");  // no file can replace a folder
    ui.answerSaveFile((dir_ / "log.csv").string());
    ui.acceptOkBoxes();
    window->saveLogData();
    ASSERT_EQ(ui.messages().size(), 1u);
    // rfind with position 0 tests for a prefix, so the rest of the message is left open.
    EXPECT_EQ(message(0).rfind("Unable to save log data to ", 0), 0u);
    EXPECT_EQ(ui.messages()[0].icon, MsgIcon::Error);
    // The flag must survive a failed save, or closing would drop the readout without a question.
    EXPECT_TRUE(window->Unsaved);
    EXPECT_TRUE(std::filesystem::is_directory(dir_ / "log.csv"));
}

TEST_F(LogWindowTest, SpeedButtonShowsAndHidesThePortSetup) {
    startDevice({});
    showWindow();
    // Showing the dialog needs a queued answer, even an empty one. It is not modal, so the second
    // press can reach the window and hide it.
    ui.answerForm([](forms::Form&) {});
    window->togglePortSetup();
    EXPECT_TRUE(modbus->ConfigForm()->visible());
    window->togglePortSetup();
    EXPECT_FALSE(modbus->ConfigForm()->visible());
}

class OpeningTest : public LogWindowTest {
protected:
    // The identified serial number equals the one the bench's device reports by default, so
    // opening succeeds unless a test changes either side.
    OpeningTest() { mainWindow.session().CurrentDevice.setSerialNumber(12345); }
    void open() { logreader::openLogWindow(mainWindow, *modbus); }

    forms::TDorvelForm mainWindow{ui};
};

TEST_F(OpeningTest, RefusesWithoutTheIdentifiedDevice) {
    struct Case {
        std::int32_t identified;
        bool answering;
        const char* message;
    };
    // The cases fail at successive checks: no device identified, no answer to the serial number
    // read, and an answer of 12345 where 777 is expected. The last message shows the found number
    // with seven digits.
    const Case cases[] = {
        {model::kNoDevice, true, "No device found."},
        {12345, false, "Unable to communicate with device."},
        {777, true,
         "Found a device with a different serialnumber!\r\nExpected: 777 Found: 0012345\r\n"
         "Please go to the configuration page to identify this new device."},
    };
    startDevice({listR(1)}, 12345);
    ui.acceptOkBoxes();
    for (const Case& c : cases) {
        // Records and faults are cleared in each round. The count of one message then holds for
        // each case, and the read fault of the second does not spoil the third.
        ui.clearRecords();
        faults->clear();
        if (!c.answering) faults->fail(kReadFunction, model::kSerialNumberRegister, 2);
        mainWindow.session().CurrentDevice.setSerialNumber(c.identified);
        open();
        ASSERT_EQ(ui.messages().size(), 1u);
        EXPECT_EQ(message(0), c.message);
        EXPECT_EQ(ui.messages()[0].title, "Write Device");
        EXPECT_TRUE(ui.forms().empty());
        // A refused opening must leave the main window usable.
        EXPECT_TRUE(mainWindow.enabled());
    }
    // Checked after the loop, so it shows where the last case, the different device, leaves the
    // user: on the page its message names.
    EXPECT_EQ(mainWindow.pageControl("PageControl1").activePage(),
              &mainWindow.tabSheet("ConfigurationSheet"));
}

// The window reads the lists and the readout from the slave the link addresses.
TEST_F(OpeningTest, WindowAddressesTheLinksSlaveAndPutsTheTriesBack) {
    // The device listens at 5 rather than the default 1, so reading from a fixed address 1 would
    // get no lists.
    startDevice({listR(1)}, 12345, 5);
    bool mainDisabled = false;
    // openLogWindow makes its own window, so everything done with it has to happen in this
    // callback. The cast to a reference throws if some other form is shown.
    ui.answerForm([&](forms::Form& shown) {
        auto& log = dynamic_cast<logreader::TLogdataForm&>(shown);
        // Noted while the log window is up, because the main window is enabled again by the time
        // open returns.
        mainDisabled = !mainWindow.enabled();
        EXPECT_EQ(log.comboBox("cbLogLists").items(), Names{"R"});
        log.comboBox("cbLogLists").setItemIndex(0);
        log.readOrCancelReadout();
        EXPECT_EQ(log.memo("Memo3").lines().front(),
                  "Readout of R for s/n 0012345 at 2024-05-01 10:00:00");
        EXPECT_EQ(log.memo("Memo3").lines().back(), "Total number of retries: 0");
        log.FormClose();
    });
    // Queued before open, since FormClose in the callback above asks its question during that
    // call.
    ui.answer(MsgResult::No);  // unsaved on closing
    open();
    EXPECT_TRUE(mainDisabled);
    EXPECT_TRUE(mainWindow.enabled());
    EXPECT_EQ(ui.forms().at(0).caption, "Tessaline - Logdata");
    EXPECT_FALSE(ui.forms().at(0).modal);
    EXPECT_EQ(tries(), 3);
}

}  // namespace
}  // namespace tessaline::test
