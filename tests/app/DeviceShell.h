#pragma once
// The program put together with a simulated T054-P on COM200, identified and read
// through "Connect device" with pop-ups off. Local time is UTC.

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <functional>
#include <optional>

#include "ShellFixture.h"
#include "forms/Button.h"
#include "forms/CheckBox.h"
#include "forms/StatusBar.h"
#include "sim/Simulator.h"
#include "support/Platform.h"

namespace tessaline::test {

constexpr int kPort = 200;
constexpr std::uint32_t kSerial = 1234567;

class DeviceShell : public ShellFixture {
protected:
    DeviceShell() { useUtcTimeZone(); }

    // The device identified and read, pop-ups off; the monitor still off. A device with a
    // turnaround keeps the tool waiting (and handling events) during each transaction.
    void connect(std::optional<std::chrono::microseconds> turnaround = std::nullopt) {
        sim::SimulatorOptions options;
        options.server.turnaround = turnaround;
        connect(options);
    }
    // The same with a device of these options (model and serial number are set here).
    void connect(sim::SimulatorOptions options) {
        options.profile.model = *sim::parseModelName("T054-P");
        options.profile.serialNumber = kSerial;
        options.server.restartSilence = std::chrono::milliseconds(0);
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        simulator_ = sim::Simulator::onVirtualLine(options, std::string("shell-") + test->name());
        start({{kPort, portScheme_ + simulator_->portPath()}});
        ASSERT_EQ(window_->Modbus1().ModThread()->PortNumber(), kPort);
        if (beforeConnect_) beforeConnect_();
        dialog().SetRetries(1);
        dialog().SetResponseTimeout(100);
        form().ShowPopups = false;
        form().button("ConnectButton").userClick();
        ASSERT_EQ(form().session().ReadSerialNumber, static_cast<std::int32_t>(kSerial));
        ui_.clearRecords();
    }

    app::RuntimeMonitor& monitor() { return window_->Monitor(); }
    forms::CheckBox& monitorSwitch() { return form().checkBox("MonitorCheck"); }
    forms::CheckBox& recordSwitch() { return form().checkBox("MonitorRecordCheck"); }
    std::string status() {
        return form().statusBar("StatusBar1").panelText(forms::TDorvelForm::kStatusPanel);
    }
    std::uint64_t served() const { return simulator_->counters().served(); }
    // The device stops answering the tool (it listens to another address now).
    void silenceDevice(bool silent) { dialog().SetSlaveAddress(silent ? 7 : 1); }

    std::unique_ptr<sim::Simulator> simulator_;
    // Runs once the program has started, before the device is connected.
    std::function<void()> beforeConnect_;
    // Put before the device's path: "faulty:" reaches it through a port that fails on cue.
    std::string portScheme_;
};

}  // namespace tessaline::test
