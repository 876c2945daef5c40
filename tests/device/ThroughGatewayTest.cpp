// Writing and reading a device through a Modbus TCP gateway: the tool follows a new slave
// address (the unit id), but a new speed, parity, data bit count or mode of the device must
// be set on the gateway's serial side, so the write asks first and says afterwards what to
// change there. A gateway that has gone away is reported once, not once per parameter.

#include <gmock/gmock.h>

#include <functional>

#include "app/ReadSnapshot.h"
#include "app/WritePreview.h"
#include "device/Identification.h"
#include "device/ReadDevice.h"
#include "device/WriteDevice.h"
#include "files/ConfigurationSnapshot.h"
#include "forms/Edit.h"
#include "forms/RadioGroup.h"
#include "linkui/TModConfigForm.h"
#include "support/DeviceBench.h"
#include "support/DeviceRegisterValue.h"
#include "support/Platform.h"

namespace tessaline::test {
namespace {

using ::testing::HasSubstr;

class ThroughGateway : public DeviceBench {
protected:
    // A T052-P behind a Modbus TCP gateway at unit id 1, identified and read with pop-ups
    // off (the read is what the device's own line settings are known from).
    void connect(const std::function<void(sim::SimulatorOptions&)>& adjust = {}) {
        sim::SimulatorOptions options;
        options.profile.model = *sim::parseModelName("T052-P");
        options.server.mbap = true;
        if (adjust) adjust(options);
        std::string error;
        simulator = sim::Simulator::onTcp(options, "127.0.0.1", 0, error);
        ASSERT_TRUE(simulator) << error;
        modbus::LinkSettings settings;
        settings.framing = modbus::Framing::Tcp;
        settings.tries = 1;
        settings.responseTimeout = 300;
        const std::string endpoint = simulator->portPath();  // "tcp:127.0.0.1:PORT"
        const int port = std::stoi(endpoint.substr(endpoint.rfind(':') + 1));
        ASSERT_TRUE(thread.OpenNetwork({"127.0.0.1", port}, settings)) << thread.LastOpenError();
        portSetup = std::make_unique<TModConfigForm>(&thread);
        portSetup->SetSlaveAddress(1);
        link.portSetup = portSetup.get();
        link.busAddress = [this] {
            return static_cast<std::uint8_t>(portSetup->GetSlaveAddress());
        };
        app::connectConfigurationSnapshots(form);
        form.ShowPopups = false;
        ASSERT_TRUE(device::identifyDevice(form, link));
        ASSERT_TRUE(device::readConfiguration(form, link).succeeded);
        form.ShowPopups = true;
        ui.clearRecords();
    }

    // A register value of the device, most significant byte first.
    std::uint64_t deviceRegister(std::uint16_t reg, std::uint16_t count = 1) {
        return simulator->server().withDeviceAt(
            0, [&](sim::SimulatedDevice& device) { return registerValue(device, reg, count); });
    }

    std::unique_ptr<TModConfigForm> portSetup;
};

TEST_F(ThroughGateway, ALineSettingOfTheDeviceIsAskedAboutAndTheGatewayNamed) {
    TESSALINE_SKIP_ON_WINDOWS("the simulated device serves TCP on Linux only");
    const struct {
        const char* group;
        int index;
        const char* reason;
        const char* line;
    } cases[] = {
        {"CommunicSpeedGroup", 5, "speed 19200", "19200,N,8,1 RTU"},
        {"CommunicParityGroup", 1, "parity Even", "9600,E,8,1 RTU"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        connect();
        form.radioGroup(c.group).setItemIndex(c.index);
        form.markConfigurationModified();
        const std::string reason = std::string(c.reason) +
                                   ": the gateway's serial side must be "
                                   "changed";
        const std::string question =
            "After this write the device will no longer answer on this link (" + reason +
            "). Continue?";
        ui.answer(MsgResult::No);
        const std::uint64_t before = served();
        EXPECT_FALSE(device::writeConfiguration(form, link, writeOptions).started);
        EXPECT_EQ(messageTexts(), std::vector<std::string>{question});
        EXPECT_EQ(served(), before) << "nothing sent after No";

        ui.clearRecords();
        ui.answer(MsgResult::Yes);
        ui.acceptOkBoxes();
        const device::WriteReport report = device::writeConfiguration(form, link, writeOptions);
        EXPECT_TRUE(report.succeeded);
        EXPECT_EQ(report.leftLink, reason);
        ASSERT_EQ(messageTexts().size(), 2u);
        EXPECT_THAT(messageTexts()[1],
                    HasSubstr("To reach it again through the gateway, set the gateway's serial "
                              "side to " +
                              std::string(c.line) + "; the device answers there at address 1."));
        EXPECT_EQ(portSetup->GetSpeedIndex(), 3) << "the tool's own link is not changed";
        thread.ClosePort();
    }
}

// A new slave address is the new unit id: the link follows it, nothing is asked, and the
// read-back goes to the new address.
TEST_F(ThroughGateway, ANewSlaveAddressIsFollowedWithoutAsking) {
    TESSALINE_SKIP_ON_WINDOWS("the simulated device serves TCP on Linux only");
    connect();
    form.edit("CommunicAddressEdit").setText("9");
    form.markConfigurationModified();
    ui.acceptOkBoxes();
    const device::WriteReport report = device::writeConfiguration(form, link, writeOptions);
    EXPECT_TRUE(report.succeeded);
    EXPECT_TRUE(report.verified);
    EXPECT_EQ(report.leftLink, "");
    EXPECT_EQ(portSetup->GetSlaveAddress(), 9);
    EXPECT_EQ(messageTexts(), std::vector<std::string>{"Written all values correctly."});
}

// RTU runs 8 data bits whatever the data-bits register holds: writing 8 bits to a register
// that holds 7 changes no line setting, and the dry run lists that write.
TEST_F(ThroughGateway, AnRtuDevicesDataBitsRegisterIsNoLineChange) {
    TESSALINE_SKIP_ON_WINDOWS("the simulated device serves TCP on Linux only");
    constexpr std::uint16_t kDataBitsRegister = 1271;
    connect([](sim::SimulatorOptions& options) { options.profile.line.dataBits = 7; });
    ASSERT_EQ(deviceRegister(kDataBitsRegister), 1u) << "the register holds 7 bits";
    form.edit("OthersTagEdit").setText("4711");
    form.markConfigurationModified();
    const std::optional<device::WritePlan> plan = device::prepareWrite(form, writeOptions);
    ASSERT_TRUE(plan);
    std::vector<std::string> lines;
    for (const app::ChangedParameter& change : app::writePreview(form, *plan))
        lines.push_back(app::changeLine(change));
    EXPECT_THAT(lines, ::testing::Contains(HasSubstr("Modbus - Databits: 7")));

    ui.acceptOkBoxes();
    const device::WriteReport report = device::writeConfiguration(form, link, writeOptions);
    EXPECT_TRUE(report.succeeded);
    EXPECT_TRUE(report.verified);
    EXPECT_EQ(report.leftLink, "");
    EXPECT_EQ(report.counts().notSent, 0);
    EXPECT_EQ(report.counts().notVerified, 0);
    EXPECT_EQ(messageTexts(), std::vector<std::string>{"Written all values correctly."});
    EXPECT_EQ(deviceRegister(kDataBitsRegister), 0u);
    EXPECT_EQ(deviceRegister(170, 2), 4711u);
}

// The gateway switched off between two operations: each operation stops at its first
// transaction with one message naming the gateway and the system's reason.
TEST_F(ThroughGateway, AGatewayThatIsGoneIsReportedOncePerOperation) {
    TESSALINE_SKIP_ON_WINDOWS("the simulated device serves TCP on Linux only");
    connect();
    const std::string endpoint = simulator->portPath().substr(4);
    simulator.reset();
    const std::pair<const char*, std::function<void()>> operations[] = {
        {"read", [this] { EXPECT_FALSE(device::readConfiguration(form, link).succeeded); }},
        {"read again", [this] { EXPECT_FALSE(device::readConfiguration(form, link).succeeded); }},
        {"write",
         [this] { EXPECT_FALSE(device::writeConfiguration(form, link, writeOptions).succeeded); }},
        {"connect", [this] { EXPECT_FALSE(device::identifyDevice(form, link)); }},
    };
    for (const auto& [name, operation] : operations) {
        SCOPED_TRACE(name);
        ui.clearRecords();
        ui.acceptOkBoxes();
        operation();
        ASSERT_EQ(messageTexts().size(), 1u) << ::testing::PrintToString(messageTexts());
        EXPECT_THAT(messageTexts()[0], HasSubstr(endpoint));
        EXPECT_THAT(messageTexts()[0], HasSubstr("refused"));
    }
}

}  // namespace
}  // namespace tessaline::test
