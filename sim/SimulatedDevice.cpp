/*
 * Answers Modbus requests from a register image that stands between the wire and the device's
 * state. A read first copies the running values, clock and selected point into the image; a write
 * is checked as a whole, stored in the image and then carried into the state by afterWrite.
 * Data-log addresses bypass the image and go to the log store. Changed communication settings wait
 * in the image until the caller, having sent the reply, calls adoptRegisterSettings.
 */
#include "sim/SimulatedDevice.h"

#include "model/DeviceCommands.h"
#include "model/DeviceRegisters.h"
#include "sim/DeviceRegisterTable.h"

namespace tessaline::sim {

namespace {

constexpr auto reg16(int reg) { return static_cast<std::uint16_t>(reg); }

DeviceReply refusal(const ModbusRequest& request, std::uint8_t code) {
    return {exceptionReply(request.address, request.function, code), false};
}

// Configuration registers a factory reset sets back; counters, the clock and the command
// register are not configuration.
bool isConfiguration(const RegisterItem& item) {
    // An hhmm item still counts as configuration; the running clock is recognised by the hhmmss
    // and date rules alone.
    return item.writable && item.rule != ValueRule::ZeroOnly &&
           item.rule != ValueRule::CommandCode && item.rule != ValueRule::ClockHhmmss &&
           item.rule != ValueRule::DateYymmdd;
}

}  // namespace

SimulatedDevice::SimulatedDevice(const DeviceProfile& profile, std::vector<LogList> logLists)
    : profile_(profile),
      padding_(profile.qv7 ? OddPadding::Back : OddPadding::Front),
      table_(deviceRegisterTable()),
      log_(std::move(logLists), padding_),
      runtime_(RuntimeValues::Clock::now()),
      stopBits_(profile.line.stopBits) {
    // Creates every register of the table first, so containsAll finds them even where nothing else
    // stores a value.
    for (const auto& [reg, item] : table_.items()) image_.setValue(reg, item.bytes, 0, padding_);
    loadFactoryConfiguration(profile.address);
    storeIdentity();
    // Comes after the factory load, which puts its own default settings into the same registers.
    storeCommSettings(image_, {true, profile.address, profile.framing, profile.line}, padding_);
    adoptRegisterSettings();
    refreshLiveRegisters();
}

// Clears the configuration items and points before the factory values go in, so whatever the model
// has no factory value for ends at 0 and not at its earlier setting. The address is passed in
// because the defaults must not move the device to another one. active_ is left alone, so the new
// settings take effect only when they are adopted.
void SimulatedDevice::loadFactoryConfiguration(std::uint8_t address) {
    for (const auto& [reg, item] : table_.items()) {
        if (isConfiguration(item)) image_.setValue(reg, item.bytes, 0, padding_);
    }
    points_.fill(0);
    applyFactoryValues(profile_.model, image_, points_, padding_);
    CommSettings settings;  // RTU, 9600 baud, 8 data bits, no parity, one stop bit
    settings.address = address;
    storeCommSettings(image_, settings, padding_);
    stopBits_ = settings.line.stopBits;
}

void SimulatedDevice::storeIdentity() {
    const auto set = [this](int reg, int bytes, std::uint64_t value) {
        image_.setValue(reg16(reg), bytes, value, padding_);
    };
    set(model::kSerialNumberRegister, model::kLogSerialNumberBytes, profile_.serialNumber);
    set(model::kIdentitySerialNumberRegister, model::kIdentitySerialNumberBytes,
        profile_.serialNumber);
    set(model::kModelCodeRegister, model::kModelCodeBytes, profile_.model.code);
    set(model::kVariantRegister, model::kVariantBytes,
        static_cast<unsigned char>(profile_.model.variant));
    set(model::kFirmwareVersionRegister, model::kFirmwareVersionBytes, profile_.firmwareVersion);
}

void SimulatedDevice::adoptRegisterSettings() {
    active_ = commSettingsIn(image_, padding_, stopBits_);
}

std::uint64_t SimulatedDevice::itemValue(const RegisterItem& item) const {
    return image_.value(item.reg, item.bytes, padding_);
}

DeviceReply SimulatedDevice::serve(const ModbusRequest& request) {
    // The request can arrive already marked with an exception code; it is answered before any
    // other field is used.
    if (request.refusal != 0) return refusal(request, request.refusal);
    if (isWrite(request)) return writeRegisters(request);
    if (DataLogStore::inArea(request.start)) {
        std::optional<Bytes> bytes;
        // Stays empty for a model without a data log, which then gets the same refusal as an
        // address the store cannot read.
        if (profile_.model.datalog) bytes = log_.read(request.start, request.count);
        if (!bytes) return refusal(request, kIllegalDataAddress);
        return {readReply(request.address, *bytes), false};
    }
    // A profile that reads unused registers skips this test, and the image supplies 0 for the
    // missing ones.
    if (!profile_.readsUnusedRegisters && !image_.containsAll(request.start, request.count)) {
        return refusal(request, kIllegalDataAddress);
    }
    return {readReply(request.address, readRegisters(request)), false};
}

Bytes SimulatedDevice::readRegisters(const ModbusRequest& request) {
    refreshLiveRegisters();
    Bytes bytes = image_.read(request.start, request.count);
    // A legacy QV7 device answers a read of one odd-width value with just its bytes.
    const RegisterItem* item = table_.startingAt(request.start);
    // The pad byte is the last one here, so a 3-byte item read as 2 registers shrinks from 4 bytes
    // to 3. A read with any other count keeps its pad bytes.
    if (padding_ == OddPadding::Back && item && item->bytes % 2 == 1 &&
        registersFor(item->bytes) == request.count) {
        bytes.resize(static_cast<std::size_t>(item->bytes));
    }
    return bytes;
}

void SimulatedDevice::refreshLiveRegisters() {
    runtime_.advance(RuntimeValues::Clock::now());
    const auto set = [this](int reg, int bytes, std::uint64_t value) {
        image_.setValue(reg16(reg), bytes, value, padding_);
    };
    set(model::kFlowRateRegister, model::kFlowRateBytes, runtime_.flowRate());
    set(model::kTotalRegister, model::kTotalBytes, runtime_.total());
    set(model::kAccumulatedTotalRegister, model::kAccumulatedTotalBytes,
        runtime_.accumulatedTotal());
    set(model::kBatteryStatusRegister, model::kBatteryStatusBytes, runtime_.batteryStatus);
    set(model::kErrorStatusRegister, model::kErrorStatusBytes, runtime_.errorStatus);
    const auto now = std::chrono::system_clock::now();
    for (const auto& [reg, item] : table_.items()) {
        // Clock and date items are found by their rule, so every register with that rule shows the
        // device clock.
        if (item.rule == ValueRule::ClockHhmmss) set(reg, item.bytes, clock_.timeDigits(now));
        if (item.rule == ValueRule::DateYymmdd) set(reg, item.bytes, clock_.dateDigits(now));
    }
    const std::uint64_t selected =
        image_.value(reg16(model::kPointSelectRegister), model::kPointSelectBytes, padding_);
    set(model::kPointValueRegister, model::kPointValueBytes,
        points_.at(selected < points_.size() ? selected : 0));
}

// Returns 0 or the exception code and stores nothing, so a refused write leaves the image as it
// was. The first pass wants every register to belong to a writable item; the second judges each
// touched item by its complete value, because a request may cover only part of it.
std::uint8_t SimulatedDevice::checkWrite(const ModbusRequest& request) const {
    for (unsigned i = 0; i < request.count; ++i) {
        const RegisterItem* item = table_.containing(static_cast<std::uint16_t>(request.start + i));
        if (item == nullptr || !item->writable) return kIllegalDataAddress;
    }
    for (const RegisterItem* item : table_.overlapping(request.start, request.count)) {
        // The item's registers as they would be after the write.
        Bytes bytes = image_.read(item->reg, static_cast<std::uint16_t>(registersFor(item->bytes)));
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            // Offset of this item byte in the request data, negative when the item starts before
            // the write. For a 4-byte item at 100 and one register written at 101 it runs -2, -1,
            // 0, 1: the first two bytes keep their stored values and the last two come from the
            // request.
            const long at = 2L * (item->reg - request.start) + static_cast<long>(i);
            if (at >= 0 && at < static_cast<long>(request.data.size())) {
                bytes[i] = request.data[static_cast<std::size_t>(at)];
            }
        }
        if (!padIsZero(bytes.data(), item->bytes, padding_) ||
            !acceptsValue(*item, registerBytesToValue(bytes.data(), item->bytes, padding_))) {
            return kIllegalDataValue;
        }
    }
    return 0;
}

DeviceReply SimulatedDevice::writeRegisters(const ModbusRequest& request) {
    if (DataLogStore::inArea(request.start)) {
        const std::uint8_t code =
            profile_.model.datalog ? log_.write(request.start, request.data) : kIllegalDataAddress;
        if (code != 0) return refusal(request, code);
        return {writeReply(request), false};
    }
    if (const std::uint8_t code = checkWrite(request); code != 0) return refusal(request, code);
    // Must come before the store: it rewrites the clock, point value and total registers and would
    // wipe out what the request puts there.
    refreshLiveRegisters();
    image_.write(request.start, request.data);
    bool restart = false;
    for (const RegisterItem* item : table_.overlapping(request.start, request.count)) {
        // The call stands on the left so that it runs for every item; the other way round, a
        // restart already noted would skip the remaining effects.
        restart = afterWrite(*item) || restart;
    }
    return {writeReply(request), restart};
}

// What a stored value sets going; true when the device is to restart.
bool SimulatedDevice::afterWrite(const RegisterItem& item) {
    const std::uint64_t value = itemValue(item);
    const auto now = std::chrono::system_clock::now();
    if (item.reg == model::kPointValueRegister) {
        // Read after the store, so a request that covers both selector and value sets the newly
        // selected point.
        const std::uint64_t selected =
            image_.value(reg16(model::kPointSelectRegister), model::kPointSelectBytes, padding_);
        points_.at(selected) = value;
    } else if (item.rule == ValueRule::ZeroOnly) {
        // The zero is only in the image so far; without this the next refresh would bring the old
        // total back. The accumulated total runs on.
        runtime_.clearTotal();
    } else if (item.rule == ValueRule::ClockHhmmss) {
        // Time and date must reach the clock object, since each refresh overwrites their registers
        // from it.
        clock_.setTime(value, now);
    } else if (item.rule == ValueRule::DateYymmdd) {
        clock_.setDate(value, now);
    } else if (item.rule == ValueRule::CommandCode) {
        // The command register goes back to 0, so a later read does not show the code.
        image_.setValue(item.reg, item.bytes, 0, padding_);
        // Keeps the address in use now, not one that was written to the registers but not yet
        // adopted.
        if (value == model::kFactoryResetCommand) loadFactoryConfiguration(active_.address);
        return true;
    }
    return false;
}

}  // namespace tessaline::sim
