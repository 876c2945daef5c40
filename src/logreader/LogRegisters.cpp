/*
 * Turns each log list request into one call on the link thread, addressed afresh from the window's
 * slave field, and reduces the link's result to a plain value: 0 or false stands for a failure, so
 * a failed count looks the same as an empty list.
 */
#include "logreader/LogRegisters.h"

#include <charconv>

#include "forms/Edit.h"
#include "logreader/RawRegisterReader.h"
#include "model/DeviceRegisters.h"

namespace tessaline::logreader {

std::uint8_t LogRegisters::slave() const {
    const std::string& text = window_.edit(kSlaveEdit).text();
    unsigned value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // Empty text, "12x" and 300 all give 255, the value that stands for no valid address; 17 gives
    // 17.
    return error == std::errc() && stop == end && value < 255 ? static_cast<std::uint8_t>(value)
                                                              : std::uint8_t{255};
}

unsigned LogRegisters::listCount() {
    std::uint8_t count = 0;
    if (!modbus::succeeded(thread_.ReadHoldingRegisters(
            &count, slave(), model::kLogListCountRegister, model::kLogListCountBytes)))
        return 0;
    return count;
}

bool LogRegisters::selectList(unsigned index) {
    const std::uint8_t value = static_cast<std::uint8_t>(index);
    return modbus::succeeded(thread_.WriteMultipleRegisters(
        &value, slave(), model::kLogListSelectRegister, model::kLogListSelectBytes));
}

std::uint64_t LogRegisters::recordCount() {
    std::uint8_t bytes[model::kLogRecordCountBytes] = {};
    if (!modbus::succeeded(thread_.ReadHoldingRegisters(
            bytes, slave(), model::kLogRecordCountRegister, model::kLogRecordCountBytes)))
        return 0;
    // Low byte first: the bytes 0x2C, 0x01 make 300.
    return bytes[0] | static_cast<unsigned>(bytes[1]) << 8;
}

}  // namespace tessaline::logreader
