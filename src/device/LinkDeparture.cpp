/*
 * Works out whether a write plan moves the device away from the link, and words the question, the
 * refusal and the closing message about it. The Modbus page's rows are replayed in plan order on a
 * Reach, which holds the settings the device answers at so far. linkDeparture starts from the port
 * setup and gatewayDeparture from the device's last read. The first row that breaks contact ends
 * the replay, so the Reach at that point is what the user is told to set.
 */
#include "device/LinkDeparture.h"

#include "link/LineTiming.h"
#include "linkui/TModConfigForm.h"
#include "model/RegisterMap.h"

namespace tessaline::device {

namespace {

using model::ModbusSetting;

constexpr const char* kModbusSheet = "CommunicationSheet";
using model::kEightDataBits;
using model::kModbusModeOff;
using model::kModbusModeRtu;
constexpr const char* kParityNames[] = {"None", "Even", "Odd"};

// Which of the device's Modbus settings a write of `reg` on the Modbus page changes.
ModbusSetting settingAt(int reg) {
    // A register that is not on the Modbus page gives None, which apply() passes over without a
    // change.
    const model::Parameter* p = model::findParameterAt(kModbusSheet, reg);
    return p ? p->modbus : ModbusSetting::None;
}

bool isModeOff(const WriteRow& row, std::uint64_t value) {
    return settingAt(row.reg) == ModbusSetting::Mode && value == kModbusModeOff;
}

// The settings the device answers at, as far as the Modbus page's writes have come.
struct Reach {
    modbus::LineIndexes line;
    bool rtu = true;
    int address = 1;

    std::string text() const {
        return modbus::settingsText(line) + (rtu ? " RTU" : " ASCII") + ", address " +
               std::to_string(address);
    }
};

// Without a port setup the defaults of Reach stand: RTU at address 1.
Reach linkReach(const TModConfigForm* link) {
    Reach reach;
    if (!link) return reach;
    reach.line = {link->GetSpeedIndex(), link->GetDataBitsIndex(), link->GetParityIndex(),
                  link->GetStopBitsIndex()};
    reach.rtu = link->IsRtu();
    reach.address = link->GetSlaveAddress();
    return reach;
}

// Applies one write of the Modbus page; the name of the line setting it changes ("speed
// 19200"), empty when it changes none.
std::string apply(Reach& reach, int reg, std::uint64_t value) {
    const ModbusSetting setting = settingAt(reg);
    const int v = static_cast<int>(value);
    const auto change = [](int& field, int to, std::string name) {
        // Writing the value already in force is no change: an empty name tells the caller that
        // contact is kept.
        if (field == to) return std::string();
        field = to;
        return name;
    };
    if (setting == ModbusSetting::Speed) {
        // The comparison uses the tool's index, so a device value of 4 on a line already at index
        // 3 counts as unchanged.
        const int speed = toolSpeedIndex(value);
        return change(reach.line.speed, speed, "speed " + std::to_string(modbus::speedAt(speed)));
    }
    if (setting == ModbusSetting::Address) {
        reach.address = v;  // the link follows an address even while its settings are locked
        return {};
    }
    if (setting == ModbusSetting::DataBits) {
        // RTU always runs 8 data bits, whatever the register holds: only ASCII follows it.
        if (reach.rtu) return {};
        // Index 0 stands for 8 data bits and the other for 7, so writing 1 over 0 returns "7 data
        // bits".
        return change(reach.line.dataBits, v, v == 0 ? "8 data bits" : "7 data bits");
    }
    if (setting == ModbusSetting::Parity) {
        return change(reach.line.parity, v, std::string("parity ") + kParityNames[v % 3]);
    }
    // Both callers handle switching Modbus off before they call apply(), so what remains here is a
    // choice between RTU and ASCII.
    if (setting == ModbusSetting::Mode && value != kModbusModeOff) {
        const bool rtu = value == kModbusModeRtu;
        if (rtu == reach.rtu) return {};
        reach.rtu = rtu;
        // Changing to RTU also brings the line to 8 data bits, but the returned name mentions just
        // the protocol. Changing to ASCII leaves the data bits as they were.
        if (rtu) reach.line.dataBits = kEightDataBits;
        return rtu ? "protocol RTU" : "protocol ASCII";
    }
    return {};
}

// The device's own line as its last read found it; a field it does not show is left at -1,
// so that any value written to it counts as a change.
Reach deviceReach(const model::ConfigurationValues* lastRead) {
    // The stop bits start at 0 instead of -1 because they are not looked up below; gatewayLineText
    // does not test them either.
    Reach reach{{-1, -1, -1, 0}, true, 1};
    const auto value = [lastRead](ModbusSetting setting) -> std::optional<int> {
        const std::string& control = model::modbusParameter(setting).control;
        if (!lastRead || lastRead->unread.contains(control)) return std::nullopt;
        const std::optional<std::string> text = lastRead->valueOf(control);
        // Accepts one to three digits, so std::stoi can neither throw nor overflow: "3" gives 3,
        // while "19200" or an empty text counts as not shown.
        if (!text || text->empty() || text->size() > 3 ||
            text->find_first_not_of("0123456789") != std::string::npos) {
            return std::nullopt;
        }
        return std::stoi(*text);
    };
    if (const auto speed = value(ModbusSetting::Speed))
        reach.line.speed = toolSpeedIndex(static_cast<std::uint64_t>(*speed));
    if (const auto bits = value(ModbusSetting::DataBits)) reach.line.dataBits = *bits;
    if (const auto parity = value(ModbusSetting::Parity)) reach.line.parity = *parity;
    // Must follow the data bits, because RTU overrides them: a register holding 1 would otherwise
    // report 7 data bits for an RTU device.
    if (const auto mode = value(ModbusSetting::Mode)) {
        reach.rtu = *mode == kModbusModeRtu;
        if (reach.rtu) reach.line.dataBits = kEightDataBits;  // whatever the register holds
    }
    if (const auto address = value(ModbusSetting::Address)) reach.address = *address;
    return reach;
}

// "19200 8E1 RTU"; a setting the last read did not show is named, not guessed.
std::string gatewayLineText(const Reach& reach) {
    const modbus::LineIndexes& line = reach.line;
    // A field still at -1 has no name in a settings text, so a single unknown one replaces the
    // whole text with a pointer to the device's own page.
    if (line.speed < 0 || line.dataBits < 0 || line.parity < 0) {
        return "the speed, data bits, parity and mode shown on the device's Modbus page";
    }
    return modbus::settingsText(line) + (reach.rtu ? " RTU" : " ASCII");
}

LinkDeparture modbusOff(const std::string& label, const std::string& line, int address) {
    return LinkDeparture{"Modbus off", label,
                         "To reach it again, switch Modbus on at the device itself (Mode "
                         "RTU or ASCII); it then answers at " +
                             line + ", address " + std::to_string(address) + "."};
}

// The result points into the plan and is valid only while its groups stay unchanged. Null means
// that the plan does not write the Modbus page, which the callers take as no departure.
const WriteGroup* modbusGroup(const WritePlan& plan) {
    for (const WriteGroup& group : plan.groups) {
        if (group.sheet == kModbusSheet) return &group;
    }
    return nullptr;
}

}  // namespace

// Device choices 3 and 4 both give index 3, so going from one to the other is no line change;
// other values pass through unchanged.
int toolSpeedIndex(std::uint64_t deviceSpeedIndex) {
    constexpr std::uint64_t kDeviceSpeed9600Hp = 4;
    constexpr int kToolSpeed9600 = 3;
    return deviceSpeedIndex == kDeviceSpeed9600Hp ? kToolSpeed9600
                                                  : static_cast<int>(deviceSpeedIndex);
}

std::optional<LinkDeparture> linkDeparture(const WritePlan& plan, const TModConfigForm* link) {
    const WriteGroup* group = modbusGroup(plan);
    if (!group) return std::nullopt;
    // A link that follows takes over each new setting, so the replay goes on and just switching
    // Modbus off can end it.
    const bool follows = link && !link->Locked();
    Reach reach = linkReach(link);
    for (const WriteRow& row : group->rows) {
        const std::uint64_t value = row.value();
        // Tested before apply(), which ignores this value. The message uses the settings written
        // before this row: after a speed of 19200 was replayed, it names 19200.
        if (isModeOff(row, value)) {
            return modbusOff(row.label, modbus::settingsText(reach.line), reach.address);
        }
        const std::string changed = apply(reach, row.reg, value);
        if (!follows && !changed.empty()) {
            // The reach includes this row but none after it, matching what the device holds once
            // it has left.
            return LinkDeparture{
                changed + (link ? ": the link settings are locked" : ": the link cannot follow"),
                row.label, "To reach it again, set the link to " + reach.text() + "."};
        }
    }
    return std::nullopt;
}

std::optional<LinkDeparture> gatewayDeparture(const WritePlan& plan,
                                              const model::ConfigurationValues* lastRead) {
    const WriteGroup* group = modbusGroup(plan);
    if (!group) return std::nullopt;
    Reach reach = deviceReach(lastRead);
    for (const WriteRow& row : group->rows) {
        const std::uint64_t value = row.value();
        if (isModeOff(row, value)) {
            return modbusOff(row.label, gatewayLineText(reach), reach.address);
        }
        const std::string changed = apply(reach, row.reg, value);
        // Covers repeated values and a new slave address. The address is still stored in the
        // reach, so a later departure names the new one.
        if (changed.empty()) continue;
        // The rest of the Modbus page does not reach the device after this write, so the
        // gateway is to be set to what the device holds then.
        return LinkDeparture{changed + ": the gateway's serial side must be changed", row.label,
                             "To reach it again through the gateway, set the gateway's serial "
                             "side to " +
                                 gatewayLineText(reach) + "; the device answers there at address " +
                                 std::to_string(reach.address) + "."};
    }
    return std::nullopt;
}

// Builds on gatewayDeparture, so a plan that switches Modbus off is refused as well. Only the
// departure's reason enters the message.
std::optional<std::string> gatewayLineChangeRefusal(const WritePlan& plan,
                                                    const model::ConfigurationValues* lastRead) {
    const std::optional<LinkDeparture> departure = gatewayDeparture(plan, lastRead);
    if (!departure) return std::nullopt;
    return "Through a gateway the line settings of the devices cannot be changed (" +
           departure->reason +
           "): change line settings over a direct serial link, or one setting at a time.";
}

std::string departureQuestion(const LinkDeparture& departure) {
    return "After this write the device will no longer answer on this link (" + departure.reason +
           "). Continue?";
}

std::string departureOutcome(const LinkDeparture& departure, int unsent) {
    std::string text = "The configuration was written";
    // With unsent at 0 the sentence simply ends. With 2 and the label "Modbus - Speed" it goes on
    // "up to Modbus - Speed; the 2 Modbus setting(s) after it could not be sent".
    if (unsent > 0) {
        text += " up to " + departure.lastLabel + "; the " + std::to_string(unsent) +
                " Modbus setting(s) after it could not be sent";
    }
    return text + ". The device no longer answers on this link (" + departure.reason +
           "), so its runtime values were not read and nothing was read back. " +
           departure.reachAgain;
}

}  // namespace tessaline::device
