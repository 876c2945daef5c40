#include "device/RuntimeReading.h"

#include "device/DeviceRegisters.h"

namespace tessaline::device {

bool readRuntimeReading(DeviceLink& link, RuntimeReading& r) {
    if (link.read(kFlowRateRegister, kFlowRateBytes, r.flowRate) != 0) return false;
    if (link.read(kTotalRegister, kTotalBytes, r.total) != 0) return false;
    if (link.read(kAccumulatedTotalRegister, kAccumulatedTotalBytes, r.accumulatedTotal) != 0) {
        return false;
    }
    if (link.read(kBatteryStatusRegister, kBatteryStatusBytes, r.battery) != 0) {
        r.battery = kBatteryNotRead;
    }
    return link.read(kErrorStatusRegister, kErrorStatusBytes, r.errorStatus) == 0;
}

}  // namespace tessaline::device
