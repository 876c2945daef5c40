// "Read current configuration from device?" answered No, after "Connect device" and after
// "Find device": the editor keeps a configuration of this model (a file loaded for it, an
// earlier read of this device), otherwise it holds the model's defaults marked as not read,
// which a write leaves out and a saved file does not pass off as the device's. The runtime
// values carry the device's units either way.

#include <gmock/gmock.h>

#include <fstream>
#include <sstream>

#include "ShellFixture.h"
#include "app/EditorFiles.h"
#include "files/ConfigurationWriter.h"
#include "forms/Button.h"
#include "forms/ComboBox.h"
#include "forms/Edit.h"
#include "forms/Label.h"
#include "forms/RadioGroup.h"
#include "forms/StatusBar.h"
#include "linkui/TModConfigForm.h"
#include "model/DeviceRegisters.h"
#include "sim/Simulator.h"

namespace tessaline::test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

constexpr int kPort = 200;
constexpr std::int32_t kSerial = 1234567;
constexpr int kTagRegister = 170;
constexpr int kTotalUnitRegister = 32;
constexpr std::uint64_t kDeviceTag = 4242;
// The device counts its total in another unit than the model's default configuration.
constexpr std::uint64_t kDeviceTotalUnit = 3;
constexpr const char* kFileTag = "777";
constexpr const char* kQuestionStart = "Found a device!";
constexpr const char* kIdentified = " Current device: 1234567/T054-P/01:02:03";
constexpr const char* kNeedsReading =
    " Status: values need to be read from or written to the device";
constexpr const char* kNotRead = " Status: configuration not read from the device";

enum class Before { Nothing, ReadOfThisDevice, LoadedFile };

struct DeclineCase {
    const char* name;
    bool findDevice;  // found by "Find device" rather than "Connect device"
    Before before;
    const char* tag;  // what the editor holds afterwards
    bool keepsEditor;
};

const DeclineCase kCases[] = {
    {"connect, nothing before", false, Before::Nothing, "0", false},
    {"connect, after a read of this device", false, Before::ReadOfThisDevice, "4242", true},
    {"connect, with a loaded file", false, Before::LoadedFile, kFileTag, true},
    {"find device, nothing before", true, Before::Nothing, "0", false},
    {"find device, after a read of this device", true, Before::ReadOfThisDevice, "4242", true},
    {"find device, with a loaded file", true, Before::LoadedFile, kFileTag, true},
};

class DeclinedReadTest : public ShellFixture {
protected:
    // A T054-P on its own line; one to be found answers only at 19200,E,8,1.
    void startDevice(const DeclineCase& c, int index) {
        sim::SimulatorOptions options;
        options.profile.model = *sim::parseModelName("T054-P");
        options.profile.serialNumber = kSerial;
        if (c.findDevice) options.profile.line = {19200, 8, 'E', 1};
        options.server.restartSilence = std::chrono::milliseconds(0);
        simulator_ = sim::Simulator::onVirtualLine(options, "declined-" + std::to_string(index));
        start({{kPort, simulator_->portPath()}});
        ASSERT_EQ(thread().PortNumber(), kPort);
        dialog().SetRetries(1);
        dialog().SetResponseTimeout(100);
        if (c.findDevice) atDevicesLine(true);
        ASSERT_EQ(modbus::resultNumber(window_->Link().write(kTagRegister, 3, kDeviceTag)), 0);
        ASSERT_EQ(
            modbus::resultNumber(window_->Link().write(kTotalUnitRegister, 1, kDeviceTotalUnit)),
            0);
        if (c.findDevice) atDevicesLine(false);
    }
    void atDevicesLine(bool on) {
        dialog().ApplyLine({3 + (on ? 2 : 0), 0, on ? 1 : 0, 0}, modbus::Framing::Rtu);
    }
    TModThread& thread() { return *window_->Modbus1().ModThread(); }

    // "Connect device" up to the question, answered `read`; a device on another line is
    // found by the search that "Connect device" offers.
    void identify(const DeclineCase& c, bool read) {
        if (c.findDevice) {
            ui_.answer(MsgResult::Ok);   // "There was no device found."
            ui_.answer(MsgResult::Yes);  // search the line
            ui_.answerForm([](forms::Form&) {});
        }
        ui_.answer(read ? MsgResult::Yes : MsgResult::No);
        if (read) ui_.answer(MsgResult::Ok);  // "Read out all values correctly."
        form().button("ConnectButton").userClick();
    }
    void release(const DeclineCase& c) {
        form().button("ConnectButton").userClick();
        if (c.findDevice) atDevicesLine(false);
    }

    // A file for the model, made offline, loaded while the device is identified.
    void loadFile(const DeclineCase& c) {
        const std::string file = (dir_.path() / "kept.cvc").string();
        forms::ComboBox& models = form().comboBox("ModelBox");
        models.setItemIndex(models.indexOf("T054-P"));
        form().button("OfflineButton").userClick();
        form().edit("OthersTagEdit").setText(kFileTag);
        ASSERT_TRUE(app::WriteToConfigurationFile(
            form(), file,
            window_->Files().writeRequest(form().session().CurrentDevice.modelId(), "=", false)));
        form().markConfigurationClean();
        form().button("OfflineButton").userClick();
        ASSERT_EQ(form().edit("OthersTagEdit").text(), "0");

        identify(c, false);
        ui_.answerOpenFile(file);
        ui_.answer(MsgResult::Ok);  // "Loaded configuration."
        form().button("LoadConfigButton").userClick();
        ASSERT_EQ(form().edit("OthersTagEdit").text(), kFileTag);
    }

    std::string panel(int index) { return form().statusBar("StatusBar1").panelText(index); }
    std::vector<std::string> titlesAndTexts() const {
        std::vector<std::string> out;
        for (const MessageBoxRecord& box : ui_.messages())
            out.push_back(box.title + ": " + box.text.substr(0, box.text.find('\r')));
        return out;
    }
    // The value of `key` in a file saved from the editor now.
    std::string savedValue(const std::string& key) {
        const std::filesystem::path file = dir_.path() / "saved.cvc";
        EXPECT_TRUE(app::WriteToConfigurationFile(
            form(), file,
            window_->Files().writeRequest(form().session().CurrentDevice.modelId(), "=", false)));
        std::ifstream in(file, std::ios::binary);
        for (std::string line; std::getline(in, line);) {
            if (line.rfind(key + " ", 0) != 0) continue;
            std::string value = line.substr(line.find('=') + 1);
            if (!value.empty() && value.back() == '\r') value.pop_back();
            return value;
        }
        return "(missing)";
    }

    std::unique_ptr<sim::Simulator> simulator_;
};

TEST_F(DeclinedReadTest, DecliningTheReadKeepsTheUsersWorkOrMarksTheDefaultsAsNotRead) {
    int index = 0;
    for (const DeclineCase& c : kCases) {
        SCOPED_TRACE(c.name);
        startDevice(c, ++index);
        switch (c.before) {
            case Before::Nothing:
                break;
            case Before::ReadOfThisDevice:
                identify(c, true);
                ASSERT_EQ(form().edit("OthersTagEdit").text(), "4242");
                release(c);
                break;
            case Before::LoadedFile:
                loadFile(c);
                release(c);
                break;
        }
        ui_.clearRecords();

        identify(c, false);
        const std::vector<std::string> boxes = titlesAndTexts();
        ASSERT_FALSE(boxes.empty());
        EXPECT_EQ(boxes.back(), std::string("Connect Device: ") + kQuestionStart);
        EXPECT_EQ(boxes.size(), c.findDevice ? 3u : 1u);
        EXPECT_EQ(panel(0), kIdentified);
        EXPECT_EQ(panel(1), c.keepsEditor ? kNeedsReading : kNotRead);
        EXPECT_EQ(form().edit("OthersTagEdit").text(), c.tag);
        EXPECT_EQ(form().session().UnreadValues.contains("OthersTagEdit"), !c.keepsEditor);
        EXPECT_EQ(form().session().UnreadValues.contains("TotalUnitGroup"), !c.keepsEditor);

        // A file saved now names the model and a serial number (the device's, or the one of
        // the file loaded, made offline); values not read are left out.
        EXPECT_EQ(savedValue("MODEL"), "T054-P");
        EXPECT_EQ(savedValue("SERIAL"), c.before == Before::LoadedFile ? "0000000" : "1234567");
        EXPECT_EQ(savedValue("TAG"), c.keepsEditor ? c.tag : "(missing)");

        // The runtime values are the device's, in its units.
        ui_.clearRecords();
        form().button("RefeshButton").userClick();
        EXPECT_EQ(panel(1), " Status: operator values were read correctly from the device.");
        EXPECT_EQ(form().label("TotalUnitLabel").caption(),
                  form().radioGroup("TotalUnitGroup").items()[kDeviceTotalUnit]);

        // A write puts back none of the defaults.
        form().ShowPopups = false;
        ui_.acceptOkBoxes();
        form().button("UploadButton").userClick();
        std::uint64_t tag = 0;
        ASSERT_EQ(modbus::resultNumber(window_->Link().read(kTagRegister, 3, tag)), 0);
        EXPECT_EQ(std::to_string(tag), c.keepsEditor ? std::string(c.tag) : "4242");
        EXPECT_EQ(ui_.unusedAnswers(), 0u);
        ui_.acceptOkBoxes(false);
        window_.reset();
        ui_.clearRecords();
    }
}

}  // namespace
}  // namespace tessaline::test
