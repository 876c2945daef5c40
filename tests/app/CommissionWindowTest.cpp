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

namespace tessaline::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;

class CommissionWindowTest : public DeviceShell {
protected:
    // The device of the shell at address 1 and another T054-P at address 2.
    void connectBus() {
        sim::SimulatorOptions options;
        sim::BusDevice first;
        first.profile.model = *sim::parseModelName("T054-P");
        first.profile.serialNumber = kSerial;
        sim::BusDevice second = first;
        second.profile.address = 2;
        second.profile.serialNumber = 2222;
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

    const std::vector<std::string>& table = batch.memo(app::kCommissionTableMemo).lines();
    ASSERT_EQ(table.size(), 4u);
    EXPECT_THAT(table[1], StartsWith("1        1234567  T054-P     commissioned"));
    EXPECT_THAT(table[2], StartsWith("2        0002222  T054-P     commissioned"));
    EXPECT_THAT(table[3], StartsWith("3        -        -          skipped (absent)"));
    EXPECT_EQ(batch.label(app::kCommissionStatusLabel).caption(), "2 of 3 devices commissioned");
    EXPECT_TRUE(batch.button(app::kCommissionSummaryButton).enabled());
    EXPECT_TRUE(form().enabled());
    // The editor still shows the device the user connected, as it was read.
    EXPECT_EQ(form().session().CurrentDevice.serialNumber(), static_cast<std::int32_t>(kSerial));
    EXPECT_EQ(dialog().GetSlaveAddress(), 1);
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
                if (pressed || batch.memo(app::kCommissionTableMemo).lines().size() < 2) return;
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
    EXPECT_LT(batch.memo(app::kCommissionTableMemo).lines().size(), 4u) << "address 3 not tried";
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

}  // namespace
}  // namespace tessaline::test
