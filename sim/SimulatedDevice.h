#pragma once
// The device itself, without a line: it answers Modbus requests from its register image,
// its identity, runtime values, clock, linearisation points, command register and
// data-log lists.

#include <optional>
#include <vector>

#include "sim/CommSettings.h"
#include "sim/DataLogStore.h"
#include "sim/DeviceClock.h"
#include "sim/DeviceProfile.h"
#include "sim/FactoryImage.h"
#include "sim/ModbusPdu.h"
#include "sim/RegisterImage.h"
#include "sim/RegisterTable.h"
#include "sim/RuntimeValues.h"

namespace tessaline::sim {

struct DeviceReply {
    Bytes adu;             // the reply's data unit
    bool restart = false;  // the device restarts once the reply has left
};

class SimulatedDevice {
public:
    explicit SimulatedDevice(const DeviceProfile& profile,
                             std::vector<LogList> logLists = sampleLogLists());

    // The answer to a request addressed to this device.
    DeviceReply serve(const ModbusRequest& request);

    // The Modbus settings the device works with.
    const CommSettings& activeSettings() const { return active_; }
    // Takes on the settings the registers hold now. Called once the reply to a write has
    // left, so a write that changes the settings is still answered with the old ones.
    void adoptRegisterSettings();

    // The measured values, for a test to move or set (battery and error status).
    RuntimeValues& runtime() { return runtime_; }

private:
    Bytes readRegisters(const ModbusRequest& request);
    DeviceReply writeRegisters(const ModbusRequest& request);
    std::uint8_t checkWrite(const ModbusRequest& request) const;
    bool afterWrite(const RegisterItem& item);
    void refreshLiveRegisters();
    void loadFactoryConfiguration(std::uint8_t address);
    void storeIdentity();
    std::uint64_t itemValue(const RegisterItem& item) const;

    DeviceProfile profile_;
    OddPadding padding_;
    const RegisterTable& table_;
    RegisterImage image_;
    PointTable points_{};
    DataLogStore log_;
    RuntimeValues runtime_;
    DeviceClock clock_;
    int stopBits_;
    CommSettings active_;
};

}  // namespace tessaline::sim
