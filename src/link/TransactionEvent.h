#pragma once
// One attempt of a Modbus transaction as the link made it: what was asked, how it ended,
// how long it took, and the bytes on the line (ASCII frames as their characters). The
// link raises it after every attempt to an observer that a traffic monitor installs while
// it listens; with none installed nothing is collected.

#include <chrono>
#include <cstdint>
#include <functional>
#include <vector>

#include "link/Framing.h"

namespace tessaline::modbus {

struct TransactionEvent {
    std::chrono::system_clock::time_point time;  // when the request was sent
    int slave = 0;
    int function = 0;  // 3 read holding registers, 16 write multiple registers
    int startRegister = 0;
    int registerCount = 0;
    int attempt = 1;  // 1 for the first try
    modbus::Framing framing = modbus::Framing::Rtu;
    int result = 0;         // LastResult after the attempt: 0 success, 3 timed out, ...
    int exceptionCode = 0;  // the device's code when result is 7 or 8
    std::chrono::microseconds duration{0};  // from sending to the verdict
    std::vector<std::uint8_t> request;
    std::vector<std::uint8_t> reply;  // empty when nothing came
};

using TransactionObserver = std::function<void(const TransactionEvent&)>;

}  // namespace tessaline::modbus
