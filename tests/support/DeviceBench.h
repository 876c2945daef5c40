#pragma once
// A main window, a scripted user and a link to a simulated device, for the tests of the
// device operations. The device is reached through the faulty port, so a test can make any
// request fail. Each test runs in a fresh current directory (where the logs land), with
// local time in UTC and "now" at 2024-01-31 14:25:03.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "device/DeviceLink.h"
#include "device/WriteDevice.h"
#include "forms/TDorvelForm.h"
#include "link/TModThread.h"
#include "sim/Simulator.h"
#include "support/FakeUi.h"
#include "support/FaultyPort.h"

namespace tessaline::test {

class DeviceBench : public ::testing::Test {
protected:
    DeviceBench();
    ~DeviceBench() override;

    // A simulated device of this model ("T054-P-QD"), serial number and firmware version,
    // and the link opened to it at 9600 baud, RTU, one try.
    void startDevice(const std::string& model, std::uint32_t serial = 1234567,
                     std::uint32_t version = 10203);
    void startDevice(const sim::SimulatorOptions& options);
    // Requests the device served, in all and per function and start register.
    std::uint64_t served() const;
    std::uint64_t served(std::uint8_t function, std::uint16_t reg) const;
    // Sets a value in the device, as a master would write it.
    void setDeviceValue(int reg, int bytes, std::uint64_t value);
    // Panel 1 of the main window's status line.
    std::string status() const;
    // The texts of the message boxes shown so far.
    std::vector<std::string> messageTexts() const;
    // The files in the current directory.
    std::vector<std::string> files() const;
    static std::string fileText(const std::string& name);

    FakeUi ui;
    forms::TDorvelForm form{ui};
    std::shared_ptr<FaultRules> faults = std::make_shared<FaultRules>();
    std::unique_ptr<sim::Simulator> simulator;
    TModThread thread{&ui, false, ComPortTable("/nonexistent-root")};
    device::DeviceLink link{thread, [] { return std::uint8_t{1}; }};
    // How the tests' writes go, as the window's check boxes would have them.
    device::WriteOptions writeOptions;

private:
    std::filesystem::path previousDirectory_;
    std::filesystem::path directory_;
    int lineCount_ = 0;
};

}  // namespace tessaline::test
