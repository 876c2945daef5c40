#pragma once
// One reading of the device's operator values, as raw counts: flow rate, total and
// accumulated total (scaled by the decimals of the Flow Rate and Total pages when shown),
// the battery status code and the error status code.

#include <cstdint>
#include <vector>

#include "device/DeviceLink.h"
#include "model/DeviceSession.h"

namespace tessaline::device {

// The battery status when it could not be read (shown as "Not available").
constexpr std::uint64_t kBatteryNotRead = 3;

struct RuntimeReading {
    std::uint64_t flowRate = 0;
    std::uint64_t total = 0;
    std::uint64_t accumulatedTotal = 0;
    std::uint64_t battery = kBatteryNotRead;
    std::uint64_t errorStatus = 0;
};

// Reads flow rate, total, accumulated total, battery and error status in this order and
// stops at the first failure; a failed battery read only leaves kBatteryNotRead. False when
// one of the other four failed. With block reads on, neighbouring values come in one
// request; `refused` keeps the spans the device refused to give that way.
bool readRuntimeReading(DeviceLink& link, RuntimeReading& reading,
                        std::vector<model::RegisterSpan>* refused = nullptr);

}  // namespace tessaline::device
