#include "ConfigurationSequence.h"

#include "device/DeviceRegisters.h"
#include "device/ModelCatalogue.h"
#include "device/RegisterMap.h"

namespace tessaline::bench {

namespace {

Transaction readOf(int reg, int bytes) {
    return {false, static_cast<std::uint16_t>(reg), static_cast<std::uint8_t>(bytes), 0};
}

}  // namespace

std::vector<Transaction> configurationReadSequence() {
    const device::SheetVisibility sheets =
        device::pageSetForModel("T054-P-QD", 0, true, device::SheetVisibility{}).sheets;
    std::vector<Transaction> sequence;
    for (const device::Parameter& parameter : device::parameterTable()) {
        const auto sheet = device::sheetByName(parameter.page);
        if (!sheet || !sheets.isShown(*sheet)) continue;
        if (parameter.encoding == device::Encoding::Point) {
            sequence.push_back({true, device::kPointSelectRegister, device::kPointSelectBytes,
                                static_cast<std::uint64_t>(parameter.point)});
        }
        sequence.push_back(readOf(parameter.reg, parameter.bytes));
    }
    sequence.push_back(readOf(device::kSerialNumberRegister, device::kLogSerialNumberBytes));
    sequence.push_back(readOf(device::kIdentitySerialNumberRegister, 3));
    sequence.push_back(readOf(device::kFirmwareVersionRegister, 3));
    sequence.push_back(readOf(device::kFlowRateRegister, device::kFlowRateBytes));
    sequence.push_back(readOf(device::kTotalRegister, device::kTotalBytes));
    sequence.push_back(readOf(device::kAccumulatedTotalRegister, device::kAccumulatedTotalBytes));
    return sequence;
}

std::size_t rtuWireBytes(const Transaction& transaction) {
    const std::size_t registers = (transaction.bytes + 1u) / 2;
    // read: address, function, start, count, CRC / address, function, count, data, CRC
    // write: address, function, start, count, byte count, data, CRC / echo of 6, CRC
    return transaction.write ? (9 + 2 * registers) + 8 : 8 + (5 + 2 * registers);
}

}  // namespace tessaline::bench
