// A device whose port goes away and comes back, as a USB adapter unplugged and plugged in
// again: the simulated device's pseudo-terminal is closed and a new one made, reached by
// the same path (a link in a scratch folder, as the system's by-id links are). The link
// closes the lost port, says so once, and opens the same path again for the next
// transaction, within one run and without a window, as the command-line tool uses it.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "link/TModThread.h"
#include "model/DeviceRegisters.h"
#include "sim/Simulator.h"
#include "support/Platform.h"
#include "support/PluggableDevice.h"
#include "support/ScratchFolder.h"

namespace tessaline::sim {
namespace {

constexpr int kPort = 200;

class PortComesBack : public ::testing::Test {
protected:
    void SetUp() override {
        TESSALINE_SKIP_ON_WINDOWS("needs pseudo-terminals");
        folder_ = test::makeScratchFolder("port-comes-back");
        link_ = folder_ / "ttyUSB-adapter";
        device_ = std::make_unique<test::PluggableDevice>(link_, SimulatorOptions{});
        plugIn();
        thread_.Ports().setPortPath(kPort, link_.string());
        thread_.SetFraming(modbus::Framing::Rtu);
        thread_.SetTries(2);
        thread_.ApplyResponseTimeout(300);
        thread_.SetSystemErrorHandler([this](const std::string& text, const std::string& caption) {
            messages_.push_back(caption + ": " + text);
        });
        ASSERT_TRUE(thread_.OpenPort(kPort, 3, 0, 0, 0)) << thread_.LastOpenError();
    }
    void TearDown() override {
        thread_.ClosePort();
        device_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    void plugIn() { ASSERT_NO_FATAL_FAILURE(device_->plugIn()); }
    void unplug() { device_->unplug(); }
    int readSerial() {
        std::uint8_t value[model::kIdentitySerialNumberBytes] = {};
        return modbus::resultNumber(thread_.ReadHoldingRegisters(
            value, 1, model::kIdentitySerialNumberRegister, model::kIdentitySerialNumberBytes));
    }

    std::filesystem::path folder_;
    std::filesystem::path link_;
    std::unique_ptr<test::PluggableDevice> device_;
    TModThread thread_{nullptr, false, ComPortTable("/nonexistent-root")};
    std::vector<std::string> messages_;
};

TEST_F(PortComesBack, TheLostPortIsReportedOnceAndOpenedAgainByItsPath) {
    const std::string port = "COM200 (" + link_.string() + ")";
    ASSERT_EQ(readSerial(), 0);

    // Unplugged while idle: the dead port is found before the transaction and opened again
    // by its path; as it does not open, that is said once.
    unplug();
    EXPECT_EQ(readSerial(), 2);
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_EQ(messages_[0].rfind(
                  "Port lost: The port " + port + " is lost and could not be opened again: ", 0),
              0u)
        << messages_[0];
    EXPECT_TRUE(thread_.PortLost());
    EXPECT_EQ(thread_.StateText(), "RadEzezad: Port lost");

    // Still away: the open is tried again, without a second word.
    EXPECT_EQ(readSerial(), 2);
    EXPECT_EQ(messages_.size(), 1u);

    plugIn();
    EXPECT_EQ(readSerial(), 0);
    EXPECT_TRUE(thread_.IsPortOpen());
    EXPECT_FALSE(thread_.PortLost());
    EXPECT_EQ(thread_.PortText(), port);
    EXPECT_EQ(thread_.StateText(), "RadEzezad: Idle");
    EXPECT_EQ(messages_.size(), 1u);
}

// Unplugged and plugged in again while idle: the first transaction after it works, and
// nobody is told of the dead port it replaced.
TEST_F(PortComesBack, APortReplacedWhileIdleIsOpenedAgainWithoutAWord) {
    ASSERT_EQ(readSerial(), 0);
    unplug();
    plugIn();
    EXPECT_EQ(readSerial(), 0);
    EXPECT_TRUE(messages_.empty()) << messages_.front();
    EXPECT_FALSE(thread_.PortLost());
}

}  // namespace
}  // namespace tessaline::sim
