/*
 * Fetches the five operator values through one BlockReader into the caller's struct, which is
 * filled field by field as the reads succeed.
 */
#include "device/RuntimeReading.h"

#include "device/BlockReader.h"
#include "model/DeviceRegisters.h"

namespace tessaline::device {

bool readRuntimeReading(DeviceLink& link, RuntimeReading& r,
                        std::vector<model::RegisterSpan>* refused) {
    using namespace model;
    // The reader is given the five spans before the first read, so that it knows which registers
    // may share a request.
    BlockReader reader(link,
                       {{kFlowRateRegister, kFlowRateBytes},
                        {kTotalRegister, kTotalBytes},
                        {kAccumulatedTotalRegister, kAccumulatedTotalBytes},
                        {kBatteryStatusRegister, kBatteryStatusBytes},
                        {kErrorStatusRegister, kErrorStatusBytes}},
                       refused);
    if (reader.read(kFlowRateRegister, kFlowRateBytes, r.flowRate) != 0) return false;
    if (reader.read(kTotalRegister, kTotalBytes, r.total) != 0) return false;
    if (reader.read(kAccumulatedTotalRegister, kAccumulatedTotalBytes, r.accumulatedTotal) != 0)
        return false;
    // Set explicitly because a reused struct may still hold the code of an earlier reading.
    if (reader.read(kBatteryStatusRegister, kBatteryStatusBytes, r.battery) != 0)
        r.battery = kBatteryNotRead;
    // Read last: when it fails, the other four fields are already filled.
    return reader.read(kErrorStatusRegister, kErrorStatusBytes, r.errorStatus) == 0;
}

}  // namespace tessaline::device
