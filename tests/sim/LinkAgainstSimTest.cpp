// The tool's link (TModThread) against the simulated device, in process through the
// "sim:" virtual port and over a pseudo-terminal, in RTU and ASCII, with every fault the
// device can inject and the result each one must give.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "link/ModbusFrame.h"
#include "link/TModThread.h"
#include "sim/Simulator.h"
#include "support/Platform.h"

namespace tessaline::sim {
namespace {

using namespace std::chrono_literals;

constexpr int kPort = 7;
constexpr std::uint8_t kAddress = 1;
constexpr std::uint32_t kSerial = 1234567;

struct Way {
    const char* name;
    bool pty;
    bool ascii;
};

void PrintTo(const Way& way, std::ostream* out) { *out << way.name; }

class LinkAgainstSimTest : public ::testing::TestWithParam<Way> {
protected:
    void SetUp() override {
        if (GetParam().pty) TESSALINE_SKIP_ON_WINDOWS("no pseudo-terminals on Windows");
    }
    void start(SimulatorOptions options = {}) {
        link_.reset();
        simulator_.reset();
        options.profile.serialNumber = kSerial;
        options.profile.framing = GetParam().ascii ? Framing::Ascii : Framing::Rtu;
        std::string error;
        simulator_ = GetParam().pty ? Simulator::onPty(options, error)
                                    : Simulator::onVirtualLine(options, "link-test");
        ASSERT_TRUE(simulator_) << error;
        link_ = std::make_unique<TModThread>(nullptr, false, ComPortTable("/nonexistent-root"));
        link_->Ports().setPortPath(kPort, simulator_->portPath());
        link_->SetFraming(GetParam().ascii ? modbus::Framing::Ascii : modbus::Framing::Rtu);
        link_->ApplyRtuTimeout(20);  // as the tool sets it at start
        link_->ApplyResponseTimeout(300);
        link_->SetTries(1);
        ASSERT_TRUE(link_->OpenPort(kPort, 3, 0, 0, 0)) << link_->LastOpenError();
    }
    int read(std::uint64_t& value, std::uint16_t reg, std::uint8_t bytes) {
        std::uint8_t raw[8] = {};
        const int result =
            modbus::resultNumber(link_->ReadHoldingRegisters(raw, kAddress, reg, bytes));
        value = 0;
        for (int i = bytes - 1; i >= 0; --i) value = value << 8 | raw[i];
        return result;
    }
    int write(std::uint16_t reg, std::uint8_t bytes, std::uint64_t value) {
        std::uint8_t raw[8] = {};
        for (int i = 0; i < bytes; ++i) raw[i] = static_cast<std::uint8_t>(value >> (8 * i));
        return modbus::resultNumber(link_->WriteMultipleRegisters(raw, kAddress, reg, bytes));
    }

    std::unique_ptr<Simulator> simulator_;
    std::unique_ptr<TModThread> link_;
};

TEST_P(LinkAgainstSimTest, ReadsAndWritesValuesOfEveryWidth) {
    start();
    std::uint64_t value = 0;
    EXPECT_EQ(read(value, 165, 3), 0);
    EXPECT_EQ(value, kSerial);
    EXPECT_EQ(read(value, 173, 1), 0);
    EXPECT_EQ(value, static_cast<std::uint64_t>('P'));
    EXPECT_EQ(read(value, 160, 2), 0);
    EXPECT_EQ(value, 54u);
    EXPECT_EQ(read(value, 2, 4), 0);
    EXPECT_EQ(value, kSerial);

    EXPECT_EQ(write(32, 1, 7), 0);
    EXPECT_EQ(write(34, 3, 0xABCDEF), 0);
    EXPECT_EQ(write(59, 4, 99999), 0);
    EXPECT_EQ(write(13, 1, 3), 0);
    EXPECT_EQ(write(1024, 6, 0x000010000064), 0);
    EXPECT_EQ(read(value, 32, 1), 0);
    EXPECT_EQ(value, 7u);
    EXPECT_EQ(read(value, 34, 3), 0);
    EXPECT_EQ(value, 0xABCDEFu);
    EXPECT_EQ(read(value, 59, 4), 0);
    EXPECT_EQ(value, 99999u);
    EXPECT_EQ(read(value, 1024, 6), 0);
    EXPECT_EQ(value, 0x000010000064u);
    EXPECT_EQ(write(566, 6, 0), 0);
    EXPECT_EQ(simulator_->counters().served(0x10, 566), 1u);
}

struct FaultRow {
    const char* name;
    std::function<void(FaultPlan&)> plan;
    bool write;         // a write of a good value, or a read
    int lastResult;     // after one attempt
    int exceptionCode;  // 0: not an exception
    std::uint16_t reg = 165;
};

TEST_P(LinkAgainstSimTest, EachInjectedFaultGivesItsResult) {
    const FaultRow rows[] = {
        {"lost reply", [](FaultPlan& p) { p.lost.every = 1; }, false, 3, 0},
        {"late reply",
         [](FaultPlan& p) {
             p.late.every = 1;
             p.lateBy = 800ms;
         },
         false, 3, 0},
        {"corrupted checksum", [](FaultPlan& p) { p.corrupt.every = 1; }, false, 5, 0},
        {"another address", [](FaultPlan& p) { p.otherAddress.every = 1; }, false, 6, 0},
        {"extra bytes in a read", [](FaultPlan& p) { p.extraBytes.every = 1; }, false, 12, 0},
        {"extra bytes in a write", [](FaultPlan& p) { p.extraBytes.every = 1; }, true, 12, 0, 32},
        {"lost reply to a write", [](FaultPlan& p) { p.lost.every = 1; }, true, 3, 0, 32},
        {"unknown register", [](FaultPlan&) {}, false, 8, 2, 36},
        {"refused value", [](FaultPlan&) {}, true, 7, 3, 145},  // bus address 0
    };
    for (const bool byLength : {false, true}) {
        for (const FaultRow& row : rows) {
            SCOPED_TRACE(std::string(row.name) + (byLength ? ", ended by length" : ""));
            SimulatorOptions options;
            row.plan(options.server.faults);
            start(options);
            link_->SetEndOnLength(byLength);
            std::uint64_t value = 0;
            const int result = row.write ? write(row.reg, 1, 0) : read(value, row.reg, 3);
            EXPECT_EQ(result, 2);
            EXPECT_EQ(modbus::failureNumber(link_->LastResult()), row.lastResult);
            EXPECT_EQ(link_->TryCount(), 1);
            if (row.exceptionCode != 0) {
                EXPECT_EQ(link_->ExceptionCode(), row.exceptionCode);
            }
        }
    }
}

// At 1200 baud a reply takes longer than the adapter's 60 ms latency timer, so it reaches
// the link in two bursts about 58 ms apart: ended by length it is read whole, ended by the
// 20 ms silence it is cut.
TEST_P(LinkAgainstSimTest, AdapterLatencyCutsRepliesOnlyWhenSilenceEndsThem) {
    SimulatorOptions options;
    options.profile.line.baud = 1200;
    options.server.wireTime = true;
    options.server.adapter.timer = 60ms;
    start(options);
    link_->ApplySpeed(0);
    link_->ApplyResponseTimeout(1000);
    std::uint64_t value = 0;
    link_->SetEndOnLength(true);
    EXPECT_EQ(read(value, 165, 3), 0);
    EXPECT_EQ(value, kSerial);
    link_->SetEndOnLength(false);
    EXPECT_EQ(read(value, 165, 3), 2);
    EXPECT_EQ(modbus::failureNumber(link_->LastResult()), 5);
}

TEST_P(LinkAgainstSimTest, RetriesGetPastALostReplyAndAStoppedDeviceTimesOut) {
    SimulatorOptions options;
    options.server.faults.lost.every = 2;
    options.server.faults.stopAfter = 3;
    start(options);
    link_->SetTries(3);
    std::uint64_t value = 0;
    EXPECT_EQ(read(value, 160, 2), 0);  // transaction 1
    EXPECT_EQ(read(value, 160, 2), 0);  // 2 is lost, 3 answers
    EXPECT_EQ(link_->TryCount(), 2);
    EXPECT_EQ(read(value, 160, 2), 2);  // the device has stopped
    EXPECT_EQ(modbus::failureNumber(link_->LastResult()), 3);
    EXPECT_EQ(link_->TryCount(), 3);
}

// A device that stalls halfway through its reply for longer than the line's silence (100
// ms here). Ended by silence, the first half is judged alone and a retry is due while the
// second half is still to come: the retry waits for a quiet line, so its own reply is read
// alone, and the next transaction is not spoiled. Ended by length, the reply is whole at
// the first try.
TEST_P(LinkAgainstSimTest, RetryAfterAReplyInTwoHalvesGetsTheRightAnswer) {
    for (const bool byLength : {false, true}) {
        SCOPED_TRACE(byLength ? "ended by length" : "ended by silence");
        SimulatorOptions options;
        options.server.faults.split.every = 2;
        // The second half comes half-way through the retry's quiet wait (one to two
        // silences after the first half), with a wide margin on either side for a busy machine.
        options.server.faults.splitBy = 300ms;
        start(options);
        link_->ApplyRtuTimeout(200);
        link_->ApplyResponseTimeout(1000);
        link_->SetEndOnLength(byLength);
        link_->SetTries(3);
        std::uint64_t value = 0;
        ASSERT_EQ(read(value, 160, 2), 0);  // transaction 1 comes whole
        EXPECT_EQ(read(value, 165, 3), 0);  // 2 in halves
        EXPECT_EQ(value, kSerial);
        EXPECT_EQ(link_->TryCount(), byLength ? 1 : 2);
        EXPECT_EQ(read(value, 160, 2), 0);
        EXPECT_EQ(value, 54u);
    }
}

TEST_P(LinkAgainstSimTest, DeviceSwitchesSpeedAfterAnsweringAndTheLinkFollows) {
    start();
    EXPECT_EQ(write(144, 1, 6), 0);  // the device's 38400, answered at 9600
    std::uint64_t value = 0;
    EXPECT_EQ(read(value, 160, 2), 2);
    EXPECT_EQ(modbus::failureNumber(link_->LastResult()), 3);
    link_->ApplySpeed(6);  // the link's 38400
    EXPECT_EQ(read(value, 160, 2), 0);
    EXPECT_EQ(value, 54u);
}

TEST_P(LinkAgainstSimTest, Qv7DeviceAndLinkAgree) {
    SimulatorOptions options;
    options.profile.qv7 = true;
    start(options);
    link_->SetQV7Mode(true);
    std::uint64_t value = 0;
    EXPECT_EQ(write(34, 3, 0x123456), 0);
    EXPECT_EQ(read(value, 34, 3), 0);
    EXPECT_EQ(value, 0x123456u);
    EXPECT_EQ(read(value, 165, 3), 0);
    EXPECT_EQ(value, kSerial);
}

INSTANTIATE_TEST_SUITE_P(Ways, LinkAgainstSimTest,
                         ::testing::Values(Way{"VirtualRtu", false, false},
                                           Way{"VirtualAscii", false, true},
                                           Way{"PtyRtu", true, false}, Way{"PtyAscii", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Only the virtual port carries parity and data bits, so only it can show that a device
// does not answer a master whose settings differ in them.
TEST(LinkAgainstVirtualSim, NoAnswerWhenTheLinksLineSettingsDiffer) {
    SimulatorOptions options;
    auto simulator = Simulator::onVirtualLine(options, "line-settings");
    TModThread link(nullptr, false, ComPortTable("/nonexistent-root"));
    link.Ports().setPortPath(kPort, simulator->portPath());
    link.SetFraming(modbus::Framing::Rtu);
    link.ApplyResponseTimeout(200);
    link.SetTries(1);
    const struct {
        int speed, stopBits, parity, dataBits;
    } differing[] = {{5, 0, 0, 0}, {3, 1, 0, 0}, {3, 0, 1, 0}, {3, 0, 0, 1}};
    for (const auto& d : differing) {
        ASSERT_TRUE(link.OpenPort(kPort, d.speed, d.stopBits, d.parity, d.dataBits));
        EXPECT_EQ(modbus::resultNumber(link.ReadHoldingRegisters(nullptr, kAddress, 160, 2)), 2);
        EXPECT_EQ(modbus::failureNumber(link.LastResult()), 3);
    }
    ASSERT_TRUE(link.OpenPort(kPort, 3, 0, 0, 0));
    EXPECT_EQ(modbus::resultNumber(link.ReadHoldingRegisters(nullptr, kAddress, 160, 2)), 0);
}

}  // namespace
}  // namespace tessaline::sim
