// "Commission devices…" of the program put together: the window runs the batch over a
// simulated bus on a form of its own, fills its table device by device, and leaves the
// device the user works on as it was.

#include <gmock/gmock.h>

#include <atomic>
#include <fstream>
#include <regex>
#include <thread>

#include "DeviceShell.h"
#include "app/TCommissionForm.h"
#include "files/ConfigurationSnapshot.h"
#include "forms/Edit.h"
#include "forms/Label.h"
#include "forms/Memo.h"
#include "support/FaultyPort.h"

namespace tessaline::test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::StartsWith;

class CommissionWindowTest : public DeviceShell {
protected:
    // The device of the shell at address 1 and another T054-P at address 2, with these
    // faults.
    void connectBus(sim::FaultPlan secondFaults = {}) {
        sim::SimulatorOptions options;
        sim::BusDevice first;
        first.profile.model = *sim::parseModelName("T054-P");
        first.profile.serialNumber = kSerial;
        sim::BusDevice second = first;
        second.profile.address = 2;
        second.profile.serialNumber = 2222;
        second.faults = secondFaults;
        options.bus = {first, second};
        // Replies end as soon as they are complete, as the command line's do: quicker.
        beforeConnect_ = [this] { dialog().SetEndOnLength(true); };
        connect(options);
    }
    // The configuration read from the shell's device, with another tag number.
    std::string saveFile() {
        const std::string file = (dir_ / "fleet.cvc").string();
        const std::string text = files::snapshotText(*form().session().LastReadConfiguration);
        std::ofstream(file, std::ios::binary)
            << std::regex_replace(text, std::regex("\nTAG *=[^\r]*"), "\nTAG=4711");
        return file;
    }
    // Column `column` of every row of the window's table.
    std::vector<std::string> column(const app::TCommissionForm& batch, std::size_t column) {
        std::vector<std::string> cells;
        for (std::size_t row = 0; row < batch.Table().rowCount(); ++row)
            cells.push_back(batch.Table().cells(row).at(column));
        return cells;
    }
    app::TCommissionForm& openWindow() {
        ui_.answerForm([](forms::Form&) {});  // the window stays open
        window_->CommissionClick();
        return *window_->CommissionWindow();
    }
};

TEST_F(CommissionWindowTest, FillsTheTableDeviceByDeviceAndLeavesTheEditorAlone) {
    connectBus();
    app::TCommissionForm& batch = openWindow();
    batch.edit(app::kCommissionFileEdit).setText(saveFile());
    batch.edit(app::kCommissionAddressesEdit).setText("1-3");
    batch.button(app::kCommissionStartButton).userClick();

    ASSERT_EQ(batch.Table().rowCount(), 3u);
    EXPECT_THAT(
        app::CommissionTable::columns(),
        ElementsAre("Address", "Serial number", "Model", "Tag number", "Result", "Time", "Reason"));
    const std::vector<std::string> first = batch.Table().cells(0);
    EXPECT_THAT(std::vector(first.begin(), first.begin() + 5),
                ElementsAre("1", "1234567", "T054-P", "0", "commissioned"))
        << "the device keeps its own tag number, not the file's 4711";
    EXPECT_THAT(first[5], ::testing::EndsWith(" s"));
    EXPECT_THAT(batch.Table().cells(2), ElementsAre("3", "-", "-", "-", "skipped (absent)",
                                                    ::testing::_, "no answer at address 3"));
    // The page shows the same table as text lines.
    const std::vector<std::string>& lines = batch.memo(app::kCommissionTableMemo).lines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_THAT(lines[0], StartsWith("Address  Serial number  Model   Tag number  Result"));
    EXPECT_EQ(batch.label(app::kCommissionStatusLabel).caption(), "2 of 3 devices commissioned");
    EXPECT_TRUE(batch.button(app::kCommissionSummaryButton).enabled());
    EXPECT_TRUE(form().enabled());
    // The editor still shows the device the user connected, as it was read.
    EXPECT_EQ(form().session().CurrentDevice.serialNumber(), static_cast<std::int32_t>(kSerial));
    EXPECT_EQ(dialog().GetSlaveAddress(), 1);
}

// A plan's addresses are the bus, each device gets its row's tag number.
TEST_F(CommissionWindowTest, ThePlanGivesEachDeviceItsTagNumber) {
    connectBus();
    app::TCommissionForm& batch = openWindow();
    const std::string plan = (dir_ / "plan.csv").string();
    std::ofstream(plan, std::ios::binary) << "Address;Tag number\r\n2;4712\r\n1;4713\r\n";
    batch.edit(app::kCommissionFileEdit).setText(saveFile());
    batch.edit(app::kCommissionAddressesEdit).setText("");
    batch.edit(app::kCommissionPlanEdit).setText(plan);
    batch.button(app::kCommissionStartButton).userClick();
    EXPECT_THAT(column(batch, 0), ElementsAre("2", "1"));
    EXPECT_THAT(column(batch, 3), ElementsAre("4712", "4713"));
    EXPECT_THAT(column(batch, 4), ElementsAre("commissioned", "commissioned"));

    std::ofstream(plan, std::ios::binary) << "Address;Tag number\r\n2;4712\r\n2;4713\r\n";
    ui_.acceptOkBoxes();
    batch.button(app::kCommissionStartButton).userClick();
    ASSERT_FALSE(ui_.messages().empty());
    EXPECT_THAT(ui_.messages().back().text, HasSubstr("line 3: address 2 is given twice"));
}

// After the batch the rows that need attention head the table; the user sorts by address.
TEST_F(CommissionWindowTest, FailedRowsComeFirstAndTheTableSortsByAddress) {
    sim::FaultPlan keepsOld;
    keepsOld.keepOldValueAt = 55;  // "Flowrate - Pulses" is only acknowledged
    connectBus(keepsOld);
    app::TCommissionForm& batch = openWindow();
    std::string file = saveFile();
    {
        std::ifstream in(file, std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        text = std::regex_replace(text, std::regex("\nPULSES *=[^\r]*"), "\nPULSES=42");
        std::ofstream(file, std::ios::binary) << text;
    }
    batch.edit(app::kCommissionFileEdit).setText(file);
    batch.edit(app::kCommissionAddressesEdit).setText("1-3");
    batch.button(app::kCommissionStartButton).userClick();
    EXPECT_THAT(column(batch, 0), ElementsAre("2", "1", "3"));
    EXPECT_EQ(column(batch, 4)[0], "not verified");
    EXPECT_TRUE(batch.Table().needsAttention(0));

    batch.button(app::kCommissionSortButton).userClick();
    EXPECT_THAT(column(batch, 0), ElementsAre("1", "2", "3"));
    batch.button(app::kCommissionSortButton).userClick();
    EXPECT_THAT(column(batch, 0), ElementsAre("3", "2", "1"));
    EXPECT_THAT(batch.memo(app::kCommissionTableMemo).lines()[1], StartsWith("3 "));
}

// Without a program to open them the window says where the summary and the reports are.
TEST_F(CommissionWindowTest, OpenSummaryAndReportsSayWhereTheFilesAre) {
    connectBus();
    app::TCommissionForm& batch = openWindow();
    batch.edit(app::kCommissionFileEdit).setText(saveFile());
    batch.edit(app::kCommissionAddressesEdit).setText("1");
    batch.button(app::kCommissionStartButton).userClick();
    ui_.acceptOkBoxes();
    ui_.clearRecords();

    std::vector<std::string> opened;
    for (const bool canOpen : {false, true}) {
        batch.OpenDocument = [&](const std::string& path) {
            opened.push_back(path);
            return canOpen;
        };
        batch.button(app::kCommissionSummaryButton).userClick();
        batch.button(app::kCommissionReportsButton).userClick();
    }
    ASSERT_EQ(opened.size(), 4u);
    ASSERT_EQ(ui_.messages().size(), 2u) << "only where nothing could open them";
    EXPECT_THAT(ui_.messages()[0].text,
                StartsWith("The summary is saved as " + opened[0] + "\r\n"));
    EXPECT_THAT(opened[0], ::testing::EndsWith(".csv"));
    EXPECT_THAT(ui_.messages()[1].text, StartsWith("The reports are in " + opened[1]));
    EXPECT_THAT(opened[1], ::testing::EndsWith("commissioning"));
}

// A port lost part way stops the batch; the window says so.
TEST_F(CommissionWindowTest, ALostPortStopsTheBatchAndTheWindowSaysSo) {
    auto faults = std::make_shared<FaultRules>();
    registerFaultyScheme(faults);
    portScheme_ = kFaultyScheme;
    connectBus();
    app::TCommissionForm& batch = openWindow();
    batch.edit(app::kCommissionFileEdit).setText(saveFile());
    batch.edit(app::kCommissionAddressesEdit).setText("1-3");
    faults->unplugAfter(2);
    ui_.acceptOkBoxes();
    batch.button(app::kCommissionStartButton).userClick();
    ASSERT_EQ(ui_.messages().size(), 1u) << "the link tells the lost port once";
    EXPECT_EQ(ui_.messages()[0].title, "Port lost");
    EXPECT_THAT(column(batch, 4),
                ElementsAreArray(std::vector<std::string>(3, "not done: the port was lost")));
    EXPECT_THAT(batch.label(app::kCommissionStatusLabel).caption(),
                HasSubstr("the port was lost: the batch stopped"));
    EXPECT_EQ(batch.button(app::kCommissionStartButton).caption(), "&Start");
    faults->plugIn();
}

TEST_F(CommissionWindowTest, CancelStopsAfterTheDeviceUnderWay) {
    connectBus();
    app::TCommissionForm& batch = openWindow();
    batch.edit(app::kCommissionFileEdit).setText(saveFile());
    batch.edit(app::kCommissionAddressesEdit).setText("1-3");
    // "Cancel" is pressed from the window's events once the first device is in the table.
    std::atomic<bool> ended{false};
    bool pressed = false;
    std::thread user([&] {
        while (!ended) {
            ui_.runOnUiThread([&] {
                if (pressed || batch.Table().rowCount() < 1) return;
                pressed = true;
                batch.button(app::kCommissionStartButton).userClick();
            });
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    });
    batch.button(app::kCommissionStartButton).userClick();
    ended = true;
    user.join();
    ui_.pump();  // the jobs still queued, while what they use is there
    EXPECT_TRUE(pressed);
    EXPECT_LT(batch.Table().rowCount(), 3u) << "address 3 not tried";
    EXPECT_THAT(batch.label(app::kCommissionStatusLabel).caption(), HasSubstr("cancelled"));
    EXPECT_EQ(batch.button(app::kCommissionStartButton).caption(), "&Start");
}

TEST_F(CommissionWindowTest, AddressesThatMakeNoListAreRefused) {
    connectBus();
    app::TCommissionForm& batch = openWindow();
    batch.edit(app::kCommissionAddressesEdit).setText("1-300");
    ui_.acceptOkBoxes();
    batch.button(app::kCommissionStartButton).userClick();
    ASSERT_EQ(ui_.messages().size(), 1u);
    EXPECT_THAT(ui_.messages()[0].text, HasSubstr("Slave addresses"));
    EXPECT_THAT(batch.memo(app::kCommissionTableMemo).lines(), ElementsAre());
}

TEST_F(CommissionWindowTest, AFileCutShortIsRefusedBeforeAnythingIsSent) {
    connectBus();
    app::TCommissionForm& batch = openWindow();
    const std::string file = saveFile();
    std::ifstream in(file, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::ofstream(file, std::ios::binary) << text.substr(0, text.size() - 3);
    batch.edit(app::kCommissionFileEdit).setText(file);
    batch.edit(app::kCommissionAddressesEdit).setText("1-2");
    ui_.acceptOkBoxes();
    const std::uint64_t before = served();
    batch.button(app::kCommissionStartButton).userClick();
    ASSERT_EQ(ui_.messages().size(), 1u);
    EXPECT_THAT(ui_.messages()[0].text, HasSubstr(file + " is cut short: its last line"));
    EXPECT_EQ(served(), before);
    EXPECT_EQ(batch.Table().rowCount(), 0u);
}

}  // namespace
}  // namespace tessaline::test
