#include "device/DeviceLink.h"

#include <array>
#include <stdexcept>

#include "device/TransactionErrorText.h"
#include "linkui/TModConfigForm.h"

namespace tessaline::device {

using modbus::succeeded;
using modbus::TransactionResult;

namespace {

// The link moves values least significant byte first in memory.
constexpr std::size_t kMaxValueBytes = 8;

std::uint8_t byteCount(int bytes) {
    if (bytes < 1 || bytes > static_cast<int>(kMaxValueBytes)) {
        throw std::logic_error("a device value has 1 to 8 bytes, not " + std::to_string(bytes));
    }
    return static_cast<std::uint8_t>(bytes);
}

}  // namespace

std::uint64_t valueOf(const std::uint8_t* memory, int bytes) {
    std::uint64_t value = 0;
    // Starts at the highest byte and shifts it up: the bytes 34 12 (hex) in memory give 0x1234.
    for (int i = bytes; i-- > 0;) value = value << 8 | memory[i];
    return value;
}

// Address 1 is used when no address source has been set.
std::uint8_t DeviceLink::slave() const { return busAddress ? busAddress() : 1; }

// A failure is the port's own when the system reported an error, no port is open, or the
// request could not be sent (it never reached the device).
TransactionResult DeviceLink::finish(TransactionResult result, unsigned systemErrorsBefore) {
    portFailures.last = !succeeded(result) &&
                        (thread.SystemErrorCount() != systemErrorsBefore || !thread.IsPortOpen() ||
                         thread.LastResult() == modbus::LinkFailure::NotAbleToSend);
    const bool silent = !succeeded(result) && thread.LastResult() == modbus::LinkFailure::TimedOut;
    silence.inARow = silent ? silence.inARow + 1 : 0;
    return result;
}

// Clearing the record here also forgets an earlier choice to go on past a port failure, so each
// operation asks for itself.
DeviceLink::OperationScope::OperationScope(DeviceLink& link) : link_(link) {
    link_.portFailures = {};
    link_.thread.ShowSystemErrorsOnce(true);
}

DeviceLink::OperationScope::~OperationScope() {
    link_.thread.ShowSystemErrorsOnce(false);
    link_.portFailures = {};
}

TransactionResult DeviceLink::read(int reg, int bytes, std::uint64_t& value) {
    std::array<std::uint8_t, kMaxValueBytes> buffer{};
    const unsigned errorsBefore = thread.SystemErrorCount();
    const TransactionResult result =
        finish(thread.ReadHoldingRegisters(buffer.data(), slave(), static_cast<std::uint16_t>(reg),
                                           byteCount(bytes)),
               errorsBefore);
    if (succeeded(result)) value = valueOf(buffer.data(), bytes);
    return result;
}

TransactionResult DeviceLink::readRegisters(int reg, int count, std::vector<std::uint8_t>& wire) {
    const auto bytes = static_cast<std::size_t>(2 * count);
    std::vector<std::uint8_t> buffer(bytes);
    const unsigned errorsBefore = thread.SystemErrorCount();
    const TransactionResult result =
        finish(thread.ReadHoldingRegisters(buffer.data(), slave(), static_cast<std::uint16_t>(reg),
                                           static_cast<std::uint8_t>(bytes)),
               errorsBefore);
    if (succeeded(result)) wire.assign(buffer.rbegin(), buffer.rend());
    return result;
}

BlockReadSettings DeviceLink::blockReads() const {
    return portSetup ? portSetup->BlockReads() : blocks;
}

TransactionResult DeviceLink::write(int reg, int bytes, std::uint64_t value) {
    std::array<std::uint8_t, kMaxValueBytes> buffer{};
    for (int i = 0; i < bytes; ++i) {
        buffer[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
    }
    const unsigned errorsBefore = thread.SystemErrorCount();
    return finish(thread.WriteMultipleRegisters(buffer.data(), slave(),
                                                static_cast<std::uint16_t>(reg), byteCount(bytes)),
                  errorsBefore);
}

std::string DeviceLink::failureText(TransactionResult result) const {
    return device::failureText(result, thread.LastResult(), thread.ExceptionCode());
}

}  // namespace tessaline::device
