#pragma once
// A simulated device with data-log lists, a link to it through the faulty port (so a test
// can make chosen reads fail), the link component that owns the port setup dialog, and a
// scripted user. "Now" is 2024-05-01 10:00:00 UTC.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "forms/StatusBar.h"
#include "link/TModThread.h"
#include "linkui/TModbus.h"
#include "logreader/TLogdataForm.h"
#include "sim/Simulator.h"
#include "support/FakeUi.h"
#include "support/FaultyPort.h"

namespace tessaline::test {

// A list named R with `records` records "r1", "r2", ... and the header "Date;Value".
sim::LogList listR(unsigned records);

class LogBench : public ::testing::Test {
protected:
    LogBench();
    ~LogBench() override;

    // The device with these lists, serial number and slave address; the link opened to it
    // with three tries and a short response time-out.
    void startDevice(std::vector<sim::LogList> lists, std::uint32_t serial = 12345,
                     std::uint8_t address = 1, sim::FaultPlan faultPlan = {});
    // The log window, shown (FormShow has run).
    logreader::TLogdataForm& showWindow();
    // Selects the list with this name and presses "Read data".
    void readList(const std::string& name);
    const std::vector<std::string>& lines() const;
    std::uint64_t served(std::uint16_t reg) const;

    FakeUi ui;
    std::shared_ptr<FaultRules> faults = std::make_shared<FaultRules>();
    std::unique_ptr<sim::Simulator> simulator;
    TModThread thread{&ui, false, ComPortTable("/nonexistent-root")};
    forms::StatusBar bar{"Modbus1"};
    std::unique_ptr<TModbus> modbus;
    std::unique_ptr<logreader::TLogdataForm> window;

private:
    int lineCount_ = 0;
};

}  // namespace tessaline::test
