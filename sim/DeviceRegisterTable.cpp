#include "sim/DeviceRegisterTable.h"

#include <cstdint>

#include "device/RegisterMap.h"
#include "sim/ChoiceCounts.h"

namespace tessaline::sim {

namespace {

using device::Encoding;

RegisterItem item(int reg, int bytes, bool writable, ValueRule rule = ValueRule::Any,
                  unsigned items = 0) {
    return {static_cast<std::uint16_t>(reg), bytes, writable, rule, items};
}

ValueRule ruleFor(const device::Parameter& parameter) {
    switch (parameter.encoding) {
        case Encoding::Index:
            return ValueRule::Index;
        case Encoding::Hhmm:
            return ValueRule::ClockHhmm;
        case Encoding::Hhmmss:
            return ValueRule::ClockHhmmss;
        case Encoding::Yymmdd:
            return ValueRule::DateYymmdd;
        default:
            return parameter.control == "CommunicAddressEdit" ? ValueRule::BusAddress
                                                              : ValueRule::Any;
    }
}

// Identity rows of the map are read back from the device's own registers below, and the
// linearisation rows go through the point window.
bool isConfigurationRow(const device::Parameter& parameter) {
    switch (parameter.encoding) {
        case Encoding::Model:
        case Encoding::Version:
        case Encoding::SevenDigits:
        case Encoding::Point:
            return false;
        default:
            return true;
    }
}

void addParameters(RegisterTable& table) {
    for (const device::Parameter& parameter : device::parameterTable()) {
        if (!isConfigurationRow(parameter)) continue;
        const ValueRule rule = ruleFor(parameter);
        const unsigned items = rule == ValueRule::Index ? choiceCount(parameter.control) : 0;
        table.add(item(parameter.reg, parameter.bytes, true, rule, items));
    }
}

void addIdentity(RegisterTable& table) {
    table.add(item(device::kSerialNumberRegister, device::kLogSerialNumberBytes, false));
    table.add(
        item(device::kIdentitySerialNumberRegister, device::kIdentitySerialNumberBytes, false));
    table.add(item(device::kModelCodeRegister, device::kModelCodeBytes, false));
    table.add(item(device::kVariantRegister, device::kVariantBytes, false));
    table.add(item(device::kFirmwareVersionRegister, device::kFirmwareVersionBytes, false));
}

void addRuntime(RegisterTable& table) {
    table.add(item(device::kFlowRateRegister, device::kFlowRateBytes, false));
    table.add(item(device::kTotalRegister, device::kTotalBytes, true, ValueRule::ZeroOnly));
    table.add(item(device::kAccumulatedTotalRegister, device::kAccumulatedTotalBytes, false));
    table.add(item(device::kBatteryStatusRegister, device::kBatteryStatusBytes, false));
    table.add(item(device::kErrorStatusRegister, device::kErrorStatusBytes, false));
}

void addCommandAndPoints(RegisterTable& table) {
    table.add(item(device::kCommandRegister, device::kCommandBytes, true, ValueRule::CommandCode));
    table.add(item(device::kPointSelectRegister, device::kPointSelectBytes, true, ValueRule::Index,
                   device::kPointCount));
    table.add(item(device::kPointValueRegister, device::kPointValueBytes, true));
}

RegisterTable buildTable() {
    RegisterTable table;
    addParameters(table);
    addIdentity(table);
    addRuntime(table);
    addCommandAndPoints(table);
    return table;
}

}  // namespace

const RegisterTable& deviceRegisterTable() {
    static const RegisterTable table = buildTable();
    return table;
}

}  // namespace tessaline::sim
