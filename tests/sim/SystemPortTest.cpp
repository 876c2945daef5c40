// The system's serial port (termios on Linux, the Win32 port on Windows) against the
// simulated device on a pseudo-terminal. On Linux the device runs in this process; a
// Windows build under wine is given a COM port that wine maps to the pseudo-terminal of a
// tessaline-sim started beside it (TESSALINE_TEST_PORT=COM200, scripts/windows.sh).

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

#include "link/ModbusFrame.h"
#include "link/SerialPort.h"
#include "sim/Simulator.h"
#include "support/Platform.h"

namespace tessaline::sim {
namespace {

using Clock = std::chrono::steady_clock;

class SystemPortTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (const char* given = std::getenv("TESSALINE_TEST_PORT")) {
            path_ = given;
        } else {
            TESSALINE_SKIP_ON_WINDOWS(
                "set TESSALINE_TEST_PORT to a COM port with a simulated "
                "device behind it (scripts/windows.sh does)");
            std::string error;
            simulator_ = Simulator::onPty(SimulatorOptions{}, error);
            ASSERT_TRUE(simulator_) << error;
            path_ = simulator_->portPath();
        }
        std::string error;
        port_ = openSerialPort(path_, error);
        ASSERT_TRUE(port_) << path_ << ": " << error;
        ASSERT_TRUE(port_->applyLineSettings(LineSettings{}));  // the device's 9600 8N1
        ASSERT_TRUE(port_->setReadTimeouts(20, 500));
    }

    // Sends a read of registers 2 and 3; the count of the reply's bytes.
    long ask() {
        const Bytes request =
            modbus::frameRequest(modbus::readRequest(1, 2, 4), modbus::Framing::Rtu);
        EXPECT_EQ(port_->write(request.data(), request.size()), static_cast<long>(request.size()));
        port_->drain();
        return port_->read(reply_, sizeof reply_, {});
    }

    std::unique_ptr<Simulator> simulator_;
    std::string path_;
    std::unique_ptr<SerialPort> port_;
    std::uint8_t reply_[256] = {};
};

TEST_F(SystemPortTest, RequestGetsAWholeReply) {
    ASSERT_EQ(ask(), 9) << port_->lastError();
    EXPECT_TRUE(modbus::openReply(reply_, 9, modbus::Framing::Rtu).has_value());
    EXPECT_EQ(reply_[1], 3);

    // Ended as soon as the judge finds it whole, not by the silence after it.
    const Bytes request = modbus::frameRequest(modbus::readRequest(1, 2, 4), modbus::Framing::Rtu);
    port_->write(request.data(), request.size());
    ASSERT_TRUE(port_->setReadTimeouts(5000, 5000));
    const auto begun = Clock::now();
    const long got = port_->read(reply_, sizeof reply_, [](const std::uint8_t*, std::size_t n) {
        return ReadProgress{n >= 9 ? 9u : 0u, false};
    });
    EXPECT_EQ(got, 9);
    EXPECT_LT(Clock::now() - begun, std::chrono::seconds(4));
}

// Nothing comes: the read ends by its total time-out, with no bytes and no error; a read
// under way ends at once when interrupted.
TEST_F(SystemPortTest, SilenceAndInterruptEndAReadWithNothing) {
    EXPECT_EQ(port_->read(reply_, sizeof reply_, {}), 0);
    ASSERT_TRUE(port_->setReadTimeouts(20, 60000));
    port_->interruptRead();  // before the read: a read begins afresh
    const auto begun = Clock::now();
    std::thread interrupter([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        port_->interruptRead();
    });
    EXPECT_EQ(port_->read(reply_, sizeof reply_, {}), 0);
    interrupter.join();
    EXPECT_LT(Clock::now() - begun, std::chrono::seconds(30));
}

// The device listens at 9600 baud only: at another speed it hears noise and stays silent,
// so the speed really reached the line.
TEST_F(SystemPortTest, SpeedReachesTheLine) {
    ASSERT_TRUE(port_->applyLineSettings(LineSettings{19200, 8, 'N', 1}));
    EXPECT_EQ(ask(), 0);
    ASSERT_TRUE(port_->applyLineSettings(LineSettings{}));
    port_->discardInput();
    EXPECT_EQ(ask(), 9);
    EXPECT_FALSE(port_->applyLineSettings(LineSettings{9600, 6, 'N', 1}));
    EXPECT_FALSE(port_->lastError().empty());
}

// A reply left unread is dropped by discarding the input.
TEST_F(SystemPortTest, DiscardDropsAnUnreadReply) {
    const Bytes request = modbus::frameRequest(modbus::readRequest(1, 2, 4), modbus::Framing::Rtu);
    port_->write(request.data(), request.size());
    port_->drain();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    port_->discardInput();
    ASSERT_TRUE(port_->setReadTimeouts(20, 100));
    EXPECT_EQ(port_->read(reply_, sizeof reply_, {}), 0);
}

TEST_F(SystemPortTest, MissingPortIsRefusedWithTheSystemsText) {
    std::string error;
    EXPECT_EQ(openSerialPort(path_ + "-missing", error), nullptr);
    EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace tessaline::sim
