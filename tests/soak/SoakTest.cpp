// A long run of the link against the simulated device with every fault the device can
// inject chosen at random, and a port that vanishes now and then and comes back: every
// transaction must end within its time-outs with one of the link's results, every value
// read must be the device's, and the link must get through again after each fault.
//
// TESSALINE_SOAK_TRANSACTIONS sets the number of transactions over both framings (a short
// run by default; scripts/soak.sh runs the long one), TESSALINE_SOAK_SEED the faults.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <map>
#include <memory>
#include <random>

#include "VanishingPort.h"
#include "link/ModbusFrame.h"
#include "link/TModThread.h"
#include "sim/Simulator.h"

namespace tessaline::test {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr int kPort = 9;
constexpr std::uint8_t kAddress = 1;
constexpr std::uint32_t kSerial = 1234567;
constexpr int kTries = 2;
constexpr std::uint16_t kNumberRegister = 59;  // four bytes the device keeps as written
constexpr std::uint32_t kMarker = 0x5A000000;
constexpr int kResponseTimeoutMs = 100;
// Past its time-outs a transaction may take this much longer on a loaded machine.
constexpr auto kSlack = 1500ms;
// Faults hit about one transaction in four; two tries fail together about one time in
// sixteen, so a longer run of failures means the link stopped working.
constexpr double kFaultFraction = 0.05;
constexpr int kLongestFailureRun = 8;

unsigned long environmentNumber(const char* name, unsigned long fallback) {
    const char* text = std::getenv(name);
    return text && *text ? std::strtoul(text, nullptr, 10) : fallback;
}

struct Figures {
    std::map<int, int> lastResults;  // LastResult -> transactions
    int transactions = 0;
    int vanishings = 0;
    Clock::duration longest{};
    Clock::duration total{};
};

std::ostream& operator<<(std::ostream& out, const Figures& f) {
    const double seconds = std::chrono::duration<double>(f.total).count();
    out << f.transactions << " transactions in " << seconds << " s ("
        << (seconds > 0 ? f.transactions / seconds : 0.0) << " per second), longest "
        << std::chrono::duration_cast<std::chrono::milliseconds>(f.longest).count()
        << " ms, port vanished " << f.vanishings << " times; last results:";
    for (const auto& [code, count] : f.lastResults) out << " " << code << "=" << count;
    return out;
}

class Soak : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        seed_ = environmentNumber("TESSALINE_SOAK_SEED", 1);
        transactions_ = static_cast<int>(environmentNumber("TESSALINE_SOAK_TRANSACTIONS", 160) / 2);
        random_.seed(seed_);
        registerVanishingScheme(presence_);

        sim::SimulatorOptions options;
        options.profile.serialNumber = kSerial;
        options.profile.framing = ascii() ? sim::Framing::Ascii : sim::Framing::Rtu;
        sim::FaultPlan& faults = options.server.faults;
        for (sim::FaultRate* rate : {&faults.lost, &faults.late, &faults.corrupt,
                                     &faults.otherAddress, &faults.extraBytes})
            rate->fraction = kFaultFraction;
        faults.lateBy = std::chrono::milliseconds(kResponseTimeoutMs + 50);
        faults.seed = seed_;
        simulator_ = sim::Simulator::onVirtualLine(options, ascii() ? "soak-ascii" : "soak-rtu");
        simulator_->server().withDevice([](sim::SimulatedDevice& device) {
            sim::ModbusRequest request{
                kAddress, sim::kWriteMultipleRegisters, kNumberRegister, 2, {0x5A, 0, 0, 0}};
            return device.serve(request);
        });

        link_ = std::make_unique<TModThread>(nullptr, false, ComPortTable("/nonexistent-root"));
        link_->Ports().setPortPath(kPort, kVanishingScheme + simulator_->portPath());
        link_->SetFraming(ascii() ? modbus::Framing::Ascii : modbus::Framing::Rtu);
        link_->ApplyRtuTimeout(20);
        link_->ApplyResponseTimeout(kResponseTimeoutMs);
        link_->SetTries(kTries);
        link_->SetSystemErrorHandler(
            [this](const std::string&, const std::string&) { ++systemErrors_; });
        ASSERT_TRUE(link_->OpenPort(kPort, 3, 0, 0, 0)) << link_->LastOpenError();
    }
    void TearDown() override {
        link_.reset();
        unregisterVanishingScheme();
    }

    bool ascii() const { return GetParam(); }
    bool chance(double p) { return std::bernoulli_distribution(p)(random_); }

    // One transaction: a read of the serial number, or a write or read of a number that
    // carries a marker in its high byte and a count of the writes below it. Modbus replies
    // carry no request number, so a late reply to an earlier request of the same shape
    // may be taken for the reply to this one: a value read must be one of the device's.
    int transact() {
        std::uint8_t raw[4] = {};
        const auto value = [&raw] {
            return std::uint32_t(raw[0]) | raw[1] << 8 | raw[2] << 16 | std::uint32_t(raw[3]) << 24;
        };
        const auto counted = [this](std::uint32_t v) { return (v & 0xFFFFFF) <= written_; };
        switch (std::uniform_int_distribution<int>(0, 2)(random_)) {
            case 0: {
                const int result =
                    modbus::resultNumber(link_->ReadHoldingRegisters(raw, kAddress, 165, 3));
                if (result == 0) {
                    EXPECT_TRUE(value() == kSerial || counted(value())) << value();
                }
                return result;
            }
            case 1: {
                const std::uint32_t written = kMarker | ++written_;
                for (int i = 0; i < 4; ++i) raw[i] = static_cast<std::uint8_t>(written >> (8 * i));
                return modbus::resultNumber(
                    link_->WriteMultipleRegisters(raw, kAddress, kNumberRegister, 4));
            }
            default: {
                const int result = modbus::resultNumber(
                    link_->ReadHoldingRegisters(raw, kAddress, kNumberRegister, 4));
                if (result == 0) {
                    EXPECT_TRUE(value() == kSerial ||
                                ((value() & 0xFF000000) == kMarker && counted(value())))
                        << value();
                }
                return result;
            }
        }
    }

    std::uint64_t seed_ = 1;
    int transactions_ = 0;
    std::mt19937_64 random_;
    std::shared_ptr<PortPresence> presence_ = std::make_shared<PortPresence>();
    std::unique_ptr<sim::Simulator> simulator_;
    std::unique_ptr<TModThread> link_;
    int systemErrors_ = 0;
    std::uint32_t written_ = 0;
};

TEST_P(Soak, EveryTransactionEndsInTimeWithAResultAndTheLinkRecovers) {
    const auto limit = kTries * std::chrono::milliseconds(kResponseTimeoutMs + 50) + kSlack;
    Figures figures;
    int failureRun = 0;
    int goneFor = 0;
    const auto start = Clock::now();
    for (int i = 0; i < transactions_; ++i) {
        if (goneFor == 0 && (i == transactions_ / 2 || chance(0.01))) {
            presence_->gone = true;
            goneFor = std::uniform_int_distribution<int>(1, 3)(random_);
            ++figures.vanishings;
        }
        link_->SetEndOnLength(chance(0.5));  // the two ways a reply may end
        const auto began = Clock::now();
        const int result = transact();
        const auto took = Clock::now() - began;
        figures.longest = std::max(figures.longest, took);
        ++figures.lastResults[modbus::failureNumber(link_->LastResult())];
        ++figures.transactions;

        ASSERT_LE(took, limit) << "transaction " << i;
        ASSERT_TRUE(result == 0 || result == 2) << "transaction " << i << ": " << result;
        ASSERT_GE(modbus::failureNumber(link_->LastResult()), 0);
        ASSERT_LE(modbus::failureNumber(link_->LastResult()), 12);
        // A vanished port is closed ("Port lost") and opened again by the next transaction.
        ASSERT_EQ(modbus::stateNumber(link_->LinkState()), goneFor > 0 ? 0 : 1)
            << "transaction " << i;
        if (goneFor > 0) {
            EXPECT_EQ(result, 2) << "transaction " << i << " passed a vanished port";
            if (--goneFor == 0) {
                // Back: half the time the user reconnects, half the time the link goes on.
                presence_->gone = false;
                if (chance(0.5)) {
                    ASSERT_TRUE(link_->OpenPort(kPort, 3, 0, 0, 0));
                }
            }
            failureRun = 0;
            continue;
        }
        failureRun = result == 0 ? 0 : failureRun + 1;
        ASSERT_LE(failureRun, kLongestFailureRun) << "the link stopped getting through at " << i;
    }
    figures.total = Clock::now() - start;
    EXPECT_GT(figures.lastResults[0], figures.transactions / 2);
    std::cout << "soak " << (ascii() ? "ASCII" : "RTU") << " seed " << seed_ << ": " << figures
              << ", system errors " << systemErrors_ << std::endl;
}

INSTANTIATE_TEST_SUITE_P(Framings, Soak, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Ascii" : "Rtu"; });

}  // namespace
}  // namespace tessaline::test
