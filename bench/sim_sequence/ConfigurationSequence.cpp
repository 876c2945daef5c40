/*
 * Turns the parameter table into a flat list of register transactions that a master can replay one
 * by one. The page set of the model decides which parameters take part, and the table's order is
 * kept, followed by a fixed tail of identity and runtime reads. A separate calculation gives the
 * RTU bytes of one transaction.
 */
#include "ConfigurationSequence.h"

#include "model/DeviceRegisters.h"
#include "model/ModelCatalogue.h"
#include "model/RegisterMap.h"

namespace tessaline::bench {

namespace {

Transaction readOf(int reg, int bytes) {
    return {false, static_cast<std::uint16_t>(reg), static_cast<std::uint8_t>(bytes), 0};
}

}  // namespace

std::vector<Transaction> configurationReadSequence() {
    const model::SheetVisibility sheets =
        model::pageSetForModel("T054-P-QD", 0, true, model::SheetVisibility{}).sheets;
    std::vector<Transaction> sequence;
    for (const model::Parameter& parameter : model::parameterTable()) {
        const auto sheet = model::sheetByName(parameter.page);
        // A parameter is left out if its page name is unknown or the page is not shown for this
        // model.
        if (!sheet || !sheets.isShown(*sheet)) continue;
        // The point must be selected immediately before its read, so these two entries have to
        // stay together and in this order.
        if (parameter.encoding == model::Encoding::Point) {
            sequence.push_back({true, model::kPointSelectRegister, model::kPointSelectBytes,
                                static_cast<std::uint64_t>(parameter.point)});
        }
        sequence.push_back(readOf(parameter.reg, parameter.bytes));
    }
    sequence.push_back(readOf(model::kSerialNumberRegister, model::kLogSerialNumberBytes));
    sequence.push_back(readOf(model::kIdentitySerialNumberRegister, 3));
    sequence.push_back(readOf(model::kFirmwareVersionRegister, 3));
    sequence.push_back(readOf(model::kFlowRateRegister, model::kFlowRateBytes));
    sequence.push_back(readOf(model::kTotalRegister, model::kTotalBytes));
    sequence.push_back(readOf(model::kAccumulatedTotalRegister, model::kAccumulatedTotalBytes));
    return sequence;
}

std::size_t rtuWireBytes(const Transaction& transaction) {
    // An odd byte count is rounded up to whole registers: 3 bytes take 2 registers, so reading
    // them costs 8 + 9 = 17 bytes.
    const std::size_t registers = (transaction.bytes + 1u) / 2;
    // read: address, function, start, count, CRC / address, function, count, data, CRC
    // write: address, function, start, count, byte count, data, CRC / echo of 6, CRC
    return transaction.write ? (9 + 2 * registers) + 8 : 8 + (5 + 2 * registers);
}

}  // namespace tessaline::bench
