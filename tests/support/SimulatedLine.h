#pragma once
// The one way the tests reach a simulated device: the device on an in-process virtual line
// of its own, and the link opened to it at 9600,N,8,1 RTU with the tries and time-outs
// given (the link's other settings stay as the test left them). `pathPrefix` puts a port
// scheme in front of the line's path (the faulty port's, to make requests fail).

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "link/TModThread.h"
#include "sim/Simulator.h"

namespace tessaline::test {

struct SimulatedLineSettings {
    int tries = 1;
    int responseTimeout = 300;  // ms
    int rtuTimeout = 0;         // ms
    std::string pathPrefix = {};
};

inline std::unique_ptr<sim::Simulator> openSimulatedLine(TModThread& thread, int port,
                                                         const sim::SimulatorOptions& device,
                                                         const std::string& lineName,
                                                         const SimulatedLineSettings& wanted) {
    thread.ClosePort();
    auto simulator = sim::Simulator::onVirtualLine(device, lineName);
    thread.Ports().setPortPath(port, wanted.pathPrefix + simulator->portPath());
    modbus::LinkSettings settings = thread.Settings();
    settings.line = {};
    settings.framing = modbus::Framing::Rtu;
    settings.tries = wanted.tries;
    settings.responseTimeout = wanted.responseTimeout;
    settings.rtuTimeout = wanted.rtuTimeout;
    EXPECT_TRUE(thread.OpenPort(port, settings)) << thread.LastOpenError();
    return simulator;
}

}  // namespace tessaline::test
