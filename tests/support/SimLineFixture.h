#pragma once
// A link thread and a simulated device on an in-process virtual line, which carries all
// four line settings: the link opens at 9600,N,8,1 RTU and the device listens at the
// settings of its profile. The Ui lets a test act while a transaction waits.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "link/TModThread.h"
#include "sim/Simulator.h"
#include "support/FakeUi.h"
#include "support/SimulatedLine.h"

namespace tessaline::test {

// A scripted Ui that also runs `onPump` whenever a wait pumps it.
class PumpingUi : public FakeUi {
public:
    void pump() override {
        FakeUi::pump();
        if (onPump) onPump();
    }
    std::function<void()> onPump;
};

class SimLineFixture : public ::testing::Test {
protected:
    static constexpr int kPort = 9;
    static constexpr std::uint32_t kSerial = 1234567;

    // `device` holds the device's framing, line and address; the serial number is set here.
    void startDevice(sim::SimulatorOptions device = {}) {
        device.profile.serialNumber = kSerial;
        device.server.restartSilence = std::chrono::milliseconds(0);
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        simulator = openSimulatedLine(thread, kPort, device,
                                      std::string(test->test_suite_name()) + "." + test->name(),
                                      {.tries = 1, .responseTimeout = 150, .rtuTimeout = 20});
        ASSERT_TRUE(thread.IsPortOpen());
    }

    static sim::SimulatorOptions deviceAt(sim::Framing framing, int baud, char parity, int dataBits,
                                          std::uint8_t address = 1) {
        sim::SimulatorOptions options;
        options.profile.framing = framing;
        options.profile.line = {baud, dataBits, parity, 1};
        options.profile.address = address;
        return options;
    }

    PumpingUi ui;
    std::unique_ptr<sim::Simulator> simulator;
    TModThread thread{&ui, false, ComPortTable("/nonexistent-root")};
};

}  // namespace tessaline::test
