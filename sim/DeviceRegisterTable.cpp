/*
 * Builds the list of registers the simulated device has, each with its width, whether it can be
 * written and the rule for written values. The configuration rows are taken from the register map
 * in a loop; identity, runtime, command and point registers are added one by one from the map's
 * constants. The table is put together once, on the first call of deviceRegisterTable(), and
 * callers share it read-only.
 */
#include "sim/DeviceRegisterTable.h"

#include <cstdint>

#include "model/RegisterMap.h"

namespace tessaline::sim {

namespace {

using model::Encoding;

RegisterItem item(int reg, int bytes, bool writable, ValueRule rule = ValueRule::Any,
                  unsigned items = 0) {
    return {static_cast<std::uint16_t>(reg), bytes, writable, rule, items};
}

// Apart from the bus address, the encoding alone decides the rule. The address is recognised by
// its Modbus setting, and only if its encoding is none of the cases above the default.
ValueRule ruleFor(const model::Parameter& parameter) {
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
            return parameter.modbus == model::ModbusSetting::Address ? ValueRule::BusAddress
                                                                     : ValueRule::Any;
    }
}

// Identity rows of the map are read back from the device's own registers below, and the
// linearisation rows go through the point window.
bool isConfigurationRow(const model::Parameter& parameter) {
    // An encoding not listed here counts as configuration, so rows with a new encoding enter the
    // table as writable registers unless a case is added.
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
    for (const model::Parameter& parameter : model::parameterTable()) {
        if (!isConfigurationRow(parameter)) continue;
        const ValueRule rule = ruleFor(parameter);
        // The number of choices goes only with the index rule; rows with other rules carry 0.
        const unsigned items =
            rule == ValueRule::Index ? static_cast<unsigned>(parameter.choices) : 0;
        table.add(item(parameter.reg, parameter.bytes, true, rule, items));
    }
}

void addIdentity(RegisterTable& table) {
    table.add(item(model::kSerialNumberRegister, model::kLogSerialNumberBytes, false));
    table.add(item(model::kIdentitySerialNumberRegister, model::kIdentitySerialNumberBytes, false));
    table.add(item(model::kModelCodeRegister, model::kModelCodeBytes, false));
    table.add(item(model::kVariantRegister, model::kVariantBytes, false));
    table.add(item(model::kFirmwareVersionRegister, model::kFirmwareVersionBytes, false));
}

void addRuntime(RegisterTable& table) {
    table.add(item(model::kFlowRateRegister, model::kFlowRateBytes, false));
    // Alone among the runtime values, the total takes writes, under a rule of its own.
    table.add(item(model::kTotalRegister, model::kTotalBytes, true, ValueRule::ZeroOnly));
    table.add(item(model::kAccumulatedTotalRegister, model::kAccumulatedTotalBytes, false));
    table.add(item(model::kBatteryStatusRegister, model::kBatteryStatusBytes, false));
    table.add(item(model::kErrorStatusRegister, model::kErrorStatusBytes, false));
}

void addCommandAndPoints(RegisterTable& table) {
    table.add(item(model::kCommandRegister, model::kCommandBytes, true, ValueRule::CommandCode));
    // The selection is an index, so the number of points is its item count, just as an index
    // parameter carries its number of choices.
    table.add(item(model::kPointSelectRegister, model::kPointSelectBytes, true, ValueRule::Index,
                   model::kPointCount));
    table.add(item(model::kPointValueRegister, model::kPointValueBytes, true));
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
    // A local static is built once even if several threads make the first call together, and the
    // reference stays valid until the program's statics are destroyed.
    static const RegisterTable table = buildTable();
    return table;
}

}  // namespace tessaline::sim
