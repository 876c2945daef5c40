#include "logreader/LogRegisters.h"

#include <charconv>

#include "device/DeviceRegisters.h"
#include "forms/Edit.h"
#include "logreader/RawRegisterReader.h"

namespace tessaline::logreader {

std::uint8_t LogRegisters::slave() const {
    const std::string& text = window_.edit(kSlaveEdit).text();
    unsigned value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && stop == end && value < 255 ? static_cast<std::uint8_t>(value)
                                                              : std::uint8_t{255};
}

unsigned LogRegisters::listCount() {
    std::uint8_t count = 0;
    if (thread_.ReadHoldingRegisters(&count, slave(), device::kLogListCountRegister,
                                     device::kLogListCountBytes) != 0)
        return 0;
    return count;
}

bool LogRegisters::selectList(unsigned index) {
    const std::uint8_t value = static_cast<std::uint8_t>(index);
    return thread_.WriteMultipleRegisters(&value, slave(), device::kLogListSelectRegister,
                                          device::kLogListSelectBytes) == 0;
}

std::uint64_t LogRegisters::recordCount() {
    std::uint8_t bytes[device::kLogRecordCountBytes] = {};
    if (thread_.ReadHoldingRegisters(bytes, slave(), device::kLogRecordCountRegister,
                                     device::kLogRecordCountBytes) != 0)
        return 0;
    return bytes[0] | static_cast<unsigned>(bytes[1]) << 8;
}

}  // namespace tessaline::logreader
