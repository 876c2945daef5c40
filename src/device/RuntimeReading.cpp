#include "device/RuntimeReading.h"

#include "model/DeviceRegisters.h"

namespace tessaline::device {

bool readRuntimeReading(DeviceLink& link, RuntimeReading& r) {
    if (link.read(model::kFlowRateRegister, model::kFlowRateBytes, r.flowRate) != 0) return false;
    if (link.read(model::kTotalRegister, model::kTotalBytes, r.total) != 0) return false;
    if (link.read(model::kAccumulatedTotalRegister, model::kAccumulatedTotalBytes,
                  r.accumulatedTotal) != 0) {
        return false;
    }
    if (link.read(model::kBatteryStatusRegister, model::kBatteryStatusBytes, r.battery) != 0) {
        r.battery = kBatteryNotRead;
    }
    return link.read(model::kErrorStatusRegister, model::kErrorStatusBytes, r.errorStatus) == 0;
}

}  // namespace tessaline::device
