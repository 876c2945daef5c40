// The window's port as the user chose it, through a busy start, an adapter replugged while
// idle and a released device: the port is kept and named, opened again by the next
// operation, and only a port that cannot be opened is reported. The device's line is a
// pseudo-terminal reached through a link of its own, as the system's by-id links are.

#include <gmock/gmock.h>

#include <filesystem>

#include "ShellFixture.h"
#include "forms/Button.h"
#include "forms/StatusBar.h"
#include "link/SerialPort.h"
#include "linkui/TModConfigForm.h"
#include "sim/Simulator.h"
#include "support/Platform.h"
#include "support/PluggableDevice.h"

namespace tessaline::test {
namespace {

using ::testing::ElementsAre;

// Drives the main window over a pseudo-terminal that can be unplugged or held open by a second
// opener, and checks the message boxes and the port panels. SetUp makes the device and the
// settings file but no window, so a test can first put the port in the state it needs and then
// call startWindow. Answers are queued before the click that raises the boxes. Reading the boxes
// also empties their record, so a check sees just those shown since the one before.
constexpr int kPort = 200;
constexpr const char* kNoDevice = " Current Device: no device connected";
constexpr const char* kNoDeviceStatus = " Status: no device connected";
constexpr const char* kIdentified = " Current device: 1234567/T054-P/01:02:03";
constexpr const char* kReadStatus = " Status: values were read correctly from the device.";
constexpr const char* kFound = "Connect Device: Found a device!";
constexpr const char* kAllRead = "Read Device: Read out all values correctly.";

class KeptPortTest : public ShellFixture {
protected:
    void SetUp() override {
        TESSALINE_SKIP_ON_WINDOWS("needs pseudo-terminals");
        // The path has to be set before the device is made, which takes it as the name of its
        // link; startWindow maps COM200 to the same path.
        link_ = dir_.path() / "ttyUSB-adapter";
        sim::SimulatorOptions options;
        options.profile.model = *sim::parseModelName("T054-P");
        options.server.restartSilence = std::chrono::milliseconds(0);
        device_ = std::make_unique<PluggableDevice>(link_, options);
        plugIn();
        dir_.write("tessaline.ini", "[Modbus]\r\nPort=COM200\r\nRetries=1\r\nTimeOut=200\r\n");
    }
    void TearDown() override {
        // The window goes before the device whose line it may still have open. Left to the
        // destructors the order would be the reverse, since window_ belongs to the base class and
        // outlives the members of this one.
        window_.reset();
        device_.reset();
    }

    void plugIn() { ASSERT_NO_FATAL_FAILURE(device_->plugIn()); }
    void unplug() { device_->unplug(); }
    void startWindow() {
        start({{kPort, link_.string()}});
        window_->FormShow();
    }
    // "Connect device", reading the configuration.
    void connect() {
        // Yes goes to the box that found a device, OK to the one that tells of the values read.
        ui_.answer(MsgResult::Yes);
        ui_.answer(MsgResult::Ok);
        form().button("ConnectButton").userClick();
    }
    // Another program holds the port.
    void holdPort() {
        std::string error;
        holder_ = openSerialPort(link_.string(), error);
        ASSERT_TRUE(holder_) << error;
    }

    TModThread& thread() { return *window_->Modbus1().ModThread(); }
    std::string portText() const { return "COM200 (" + link_.string() + ")"; }
    std::string panel(int index) { return form().statusBar("StatusBar1").panelText(index); }
    std::string linkPortPanel() {
        return form().statusBar("Modbus1").panelText(TModbus::kPortPanel);
    }
    std::string setupStatus() { return dialog().statusBar("ComportStatusBar").panelText(0); }
    // Each box as "title: text".
    std::vector<std::string> boxes() {
        std::vector<std::string> out;
        // The text is cut at its first '\r'; without one, find returns npos and the whole text
        // stays. A lone '\n' is kept, as in the two-line text expected for a busy port.
        for (const MessageBoxRecord& box : ui_.messages())
            out.push_back(box.title + ": " + box.text.substr(0, box.text.find('\r')));
        ui_.clearRecords();
        return out;
    }

    std::filesystem::path link_;
    std::unique_ptr<PluggableDevice> device_;
    std::unique_ptr<SerialPort> holder_;
};

TEST_F(KeptPortTest, APortBusyAtStartIsNamedAndTakenOnceItIsFree) {
    holdPort();
    startWindow();
    EXPECT_EQ(thread().PortNumber(), kPort);
    EXPECT_FALSE(thread().IsPortOpen());
    EXPECT_EQ(linkPortPanel(), "COM200 is in use by another program");
    EXPECT_EQ(setupStatus(), "Status: COM200 is in use by another program.");
    // At start the panels alone tell of the busy port; a box comes once the user asks for an
    // operation.
    EXPECT_TRUE(boxes().empty());

    ui_.answer(MsgResult::Ok);
    form().button("ConnectButton").userClick();
    EXPECT_THAT(boxes(), ElementsAre("Port not opened: The port " + portText() +
                                     " is in use by another program.\nClose the other program, "
                                     "then try again."));
    EXPECT_EQ(panel(0), kNoDevice);
    EXPECT_EQ(panel(1), kNoDeviceStatus);

    // Nothing is set up again between freeing the port and connecting: the kept number is enough
    // to open it.
    holder_.reset();
    connect();
    EXPECT_THAT(boxes(), ElementsAre(kFound, kAllRead));
    EXPECT_EQ(panel(0), kIdentified);
    EXPECT_EQ(panel(1), kReadStatus);
    EXPECT_EQ(linkPortPanel(), portText());
    EXPECT_EQ(setupStatus(), "Status: Connected.");
    // Both answers of connect were used up, so neither box was missing.
    EXPECT_EQ(ui_.unusedAnswers(), 0u);
}

TEST_F(KeptPortTest, APortRepluggedWhileIdleServesTheFirstOperation) {
    startWindow();
    connect();
    ASSERT_THAT(boxes(), ElementsAre(kFound, kAllRead));

    // No operation runs between the two calls, so the loss has to be overcome by the read that
    // follows, with no box but its own.
    unplug();
    plugIn();
    ui_.answer(MsgResult::Ok);
    form().button("DownloadButton").userClick();
    EXPECT_THAT(boxes(), ElementsAre(kAllRead));
    EXPECT_EQ(panel(1), kReadStatus);
    EXPECT_EQ(linkPortPanel(), portText());

    // Gone for good: only now is the port reported lost.
    unplug();
    // The number of boxes is left open here; only the first one is compared.
    ui_.acceptOkBoxes();
    form().button("DownloadButton").userClick();
    const std::vector<std::string> told = boxes();
    ASSERT_FALSE(told.empty());
    // rfind with position 0 can match only at the start, so this compares the beginning and leaves
    // the cause after the colon open.
    EXPECT_EQ(
        told[0].rfind(
            "Port lost: The port " + portText() + " is lost and could not be opened again: ", 0),
        0u)
        << told[0];
    EXPECT_EQ(thread().StateText(), "RadEzezad: Port lost");
    EXPECT_EQ(setupStatus(), "Status: Port lost.");
}

TEST_F(KeptPortTest, ReleasingTheDeviceLetsGoOfThePort) {
    startWindow();
    connect();
    ASSERT_THAT(boxes(), ElementsAre(kFound, kAllRead));

    // The same button connects and releases. No answer is queued, since releasing shows no box.
    form().button("ConnectButton").userClick();  // "Release device"
    EXPECT_TRUE(boxes().empty());
    EXPECT_EQ(panel(0), kNoDevice);
    EXPECT_EQ(panel(1), kNoDeviceStatus);
    EXPECT_FALSE(thread().IsPortOpen());
    EXPECT_EQ(linkPortPanel(), portText());
    // Opening the port succeeds only if the window has let go of it, which the panel, still naming
    // the port, does not show.
    holdPort();  // another program may take it now
    holder_.reset();

    connect();
    EXPECT_THAT(boxes(), ElementsAre(kFound, kAllRead));
    EXPECT_EQ(panel(0), kIdentified);
    EXPECT_TRUE(thread().IsPortOpen());
}

}  // namespace
}  // namespace tessaline::test
