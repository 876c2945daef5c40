/*
 * Fetches the five operator values through one BlockReader into the caller's struct, where the
 * battery status is the one value whose failure does not end the reading.
 */
#include "device/RuntimeReading.h"

#include "device/BlockReader.h"
#include "model/DeviceRegisters.h"

namespace tessaline::device {

bool readRuntimeReading(DeviceLink& link, RuntimeReading& r,
                        std::vector<model::RegisterSpan>* refused) {
    using namespace model;
    BlockReader reader(link,
                       {{kFlowRateRegister, kFlowRateBytes},
                        {kTotalRegister, kTotalBytes},
                        {kAccumulatedTotalRegister, kAccumulatedTotalBytes},
                        {kBatteryStatusRegister, kBatteryStatusBytes},
                        {kErrorStatusRegister, kErrorStatusBytes}},
                       refused);
    // Values land in r one after another, so a false result can leave a new flowRate beside an
    // older total.
    if (!modbus::succeeded(reader.read(kFlowRateRegister, kFlowRateBytes, r.flowRate)))
        return false;
    if (!modbus::succeeded(reader.read(kTotalRegister, kTotalBytes, r.total))) return false;
    if (!modbus::succeeded(
            reader.read(kAccumulatedTotalRegister, kAccumulatedTotalBytes, r.accumulatedTotal)))
        return false;
    // Set explicitly, since a reused r may still hold the battery code of an earlier reading.
    if (!modbus::succeeded(reader.read(kBatteryStatusRegister, kBatteryStatusBytes, r.battery)))
        r.battery = kBatteryNotRead;
    return modbus::succeeded(reader.read(kErrorStatusRegister, kErrorStatusBytes, r.errorStatus));
}

}  // namespace tessaline::device
