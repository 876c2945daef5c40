#include "device/LinkDeparture.h"

#include "link/LineTiming.h"
#include "linkui/TModConfigForm.h"

namespace tessaline::device {

namespace {

constexpr const char* kModbusSheet = "CommunicationSheet";
constexpr std::uint64_t kModeOff = 0;
constexpr std::uint64_t kModeRtu = 1;
constexpr const char* kParityNames[] = {"None", "Even", "Odd"};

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
std::string apply(Reach& reach, const std::string& label, std::uint64_t value) {
    const int v = static_cast<int>(value);
    const auto change = [](int& field, int to, std::string name) {
        if (field == to) return std::string();
        field = to;
        return name;
    };
    if (label == "Modbus - Speed") {
        const int speed = toolSpeedIndex(value);
        return change(reach.line.speed, speed, "speed " + std::to_string(modbus::speedAt(speed)));
    }
    if (label == "Modbus - Bus Address") {
        reach.address = v;  // the link follows an address even while its settings are locked
        return {};
    }
    if (label == "Modbus - Databits") {
        return change(reach.line.dataBits, v, v == 0 ? "8 data bits" : "7 data bits");
    }
    if (label == "Modbus - Parity") {
        return change(reach.line.parity, v, std::string("parity ") + kParityNames[v % 3]);
    }
    if (label == "Modbus - Mode" && value != kModeOff) {
        const bool rtu = value == kModeRtu;
        if (rtu == reach.rtu) return {};
        reach.rtu = rtu;
        if (rtu) reach.line.dataBits = 0;  // RTU runs 8 data bits
        return rtu ? "protocol RTU" : "protocol ASCII";
    }
    return {};
}

const WriteGroup* modbusGroup(const WritePlan& plan) {
    for (const WriteGroup& group : plan.groups) {
        if (group.sheet == kModbusSheet) return &group;
    }
    return nullptr;
}

}  // namespace

int toolSpeedIndex(std::uint64_t deviceSpeedIndex) {
    constexpr std::uint64_t kDeviceSpeed9600Hp = 4;
    constexpr int kToolSpeed9600 = 3;
    return deviceSpeedIndex == kDeviceSpeed9600Hp ? kToolSpeed9600
                                                  : static_cast<int>(deviceSpeedIndex);
}

std::optional<LinkDeparture> linkDeparture(const WritePlan& plan, const TModConfigForm* link) {
    const WriteGroup* group = modbusGroup(plan);
    if (!group) return std::nullopt;
    const bool follows = link && !link->Locked();
    Reach reach = linkReach(link);
    for (const WriteRow& row : group->rows) {
        const std::uint64_t value = row.value();
        if (row.label == "Modbus - Mode" && value == kModeOff) {
            return LinkDeparture{"Modbus off", row.label,
                                 "To reach it again, switch Modbus on at the device itself (Mode "
                                 "RTU or ASCII); it then answers at " +
                                     modbus::settingsText(reach.line) + ", address " +
                                     std::to_string(reach.address) + "."};
        }
        const std::string changed = apply(reach, row.label, value);
        if (!follows && !changed.empty()) {
            return LinkDeparture{
                changed + (link ? ": the link settings are locked" : ": the link cannot follow"),
                row.label, "To reach it again, set the link to " + reach.text() + "."};
        }
    }
    return std::nullopt;
}

std::string departureQuestion(const LinkDeparture& departure) {
    return "After this write the device will no longer answer on this link (" + departure.reason +
           "). Continue?";
}

std::string departureOutcome(const LinkDeparture& departure, int unsent) {
    std::string text = "The configuration was written";
    if (unsent > 0) {
        text += " up to " + departure.lastLabel + "; the " + std::to_string(unsent) +
                " Modbus setting(s) after it could not be sent";
    }
    return text + ". The device no longer answers on this link (" + departure.reason +
           "), so its runtime values were not read and nothing was read back. " +
           departure.reachAgain;
}

}  // namespace tessaline::device
