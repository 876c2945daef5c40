// A peer that sends bytes without pause in the middle of an operation, over a serial line and
// through a gateway in each framing: every transaction ends by its response time-out whatever
// arrives, and a reply longer than any good one ends its attempt as failed.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "FloodingGateway.h"
#include "LinkTestUi.h"
#include "ScriptedPeer.h"
#include "link/ModbusFrame.h"
#include "link/TModThread.h"
#include "support/Platform.h"

namespace tessaline {
namespace {

using Clock = std::chrono::steady_clock;
using modbus::Framing;
using test::Bytes;

constexpr int kPort = 7;
constexpr int kTimeoutMs = 300;
constexpr int kTries = 3;
// A hang guard, not a timing: before the mend a flooded transaction ran for minutes. Under
// wine the in-process line's flood and waits go by coarse timers, so there it is wider.
#ifdef _WIN32
constexpr int kGuardMs = 15000;
#else
constexpr int kGuardMs = kTries * kTimeoutMs + 1000;
#endif

struct FloodCase {
    const char* name;
    Framing framing;
    bool gateway;
    Bytes flood;  // sent over and over; empty: bytes that make no frame
};

// The good reply to the first read (4 bytes from register 2 of slave 1), transaction 1.
Bytes firstReply(Framing framing) {
    return modbus::frameRequest({1, 3, 4, 0, 0, 0, 5}, framing, 1);
}

// A whole reply to another transaction, over and over: each is discarded as foreign.
Bytes foreignReplies() {
    const Bytes one = modbus::frameRequest({1, 3, 4, 0, 0, 0, 5}, Framing::Tcp, 99);
    Bytes many;
    for (int i = 0; i < 256; ++i) many.insert(many.end(), one.begin(), one.end());
    return many;
}

class FloodTest : public ::testing::TestWithParam<FloodCase> {
protected:
    void SetUp() override {
        const FloodCase& c = GetParam();
        if (c.gateway) TESSALINE_SKIP_ON_WINDOWS("the simulated device serves TCP on Linux only");
        // Through a gateway in big pieces, so that the link never finds the connection empty.
        const Bytes flood = !c.flood.empty() ? c.flood : Bytes(c.gateway ? 4096 : 16, 0xA5);
        link_ = std::make_unique<TModThread>(&ui_, false, ComPortTable("/nonexistent-root"));
        if (c.gateway) {
            gateway_ = std::make_unique<test::FloodingGateway>(firstReply(c.framing), flood);
            link_->Ports().setPortPath(kPort, gateway_->path());
        } else {
            peer_ = std::make_unique<test::ScriptedPeer>();
            peer_->answer(firstReply(c.framing));
            peer_->floodWhenScriptEnds();
            link_->Ports().setPortPath(kPort, peer_->path());
        }
        link_->SetFraming(c.framing);
        link_->SetTries(kTries);
        link_->ApplyResponseTimeout(kTimeoutMs);
        ASSERT_TRUE(link_->OpenPort(kPort, 3, 0, 0, 0)) << link_->LastOpenError();
    }
    void TearDown() override { link_.reset(); }

    int read4() {
        std::uint8_t value[4] = {};
        return modbus::resultNumber(link_->ReadHoldingRegisters(value, 1, 2, 4));
    }

    test::LinkTestUi ui_;
    std::unique_ptr<test::FloodingGateway> gateway_;
    std::unique_ptr<test::ScriptedPeer> peer_;
    std::unique_ptr<TModThread> link_;
};

TEST_P(FloodTest, TheTransactionEndsWithinItsTriesAndSaysWhy) {
    ASSERT_EQ(read4(), 0) << link_->TraceText();
    for (int transaction = 0; transaction < 2; ++transaction) {
        const auto started = Clock::now();
        EXPECT_EQ(read4(), 2);
        const auto took =
            std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - started);
        EXPECT_LT(took.count(), kGuardMs) << link_->TraceText();
        EXPECT_EQ(link_->TryCount(), kTries);
    }
    if (GetParam().flood.empty()) {
        EXPECT_NE(link_->TraceText().find("\r\nReply Too Long"), std::string::npos)
            << link_->TraceText();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Floods, FloodTest,
    ::testing::Values(FloodCase{"ModbusTcp", Framing::Tcp, true, {}},
                      FloodCase{"ForeignModbusTcpReplies", Framing::Tcp, true, foreignReplies()},
                      FloodCase{"RtuOverTcp", Framing::Rtu, true, {}},
                      FloodCase{"AsciiOverTcp", Framing::Ascii, true, {}},
                      FloodCase{"SerialRtu", Framing::Rtu, false, {}},
                      FloodCase{"SerialAscii", Framing::Ascii, false, {}}),
    [](const ::testing::TestParamInfo<FloodCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tessaline
