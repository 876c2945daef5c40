#include "device/KeepDeviceSettings.h"

#include <algorithm>
#include <set>

namespace tessaline::device {

namespace {

// Each kept setting by the label its write carries and the control that holds it.
struct KeptRow {
    const char* label;
    const char* control;
};

constexpr KeptRow kAddress{"Modbus - Bus Address", "CommunicAddressEdit"};
constexpr KeptRow kLine[] = {
    {"Modbus - Communication Delay", "CommDelayEdit"},
    {"Modbus - Speed", "CommunicSpeedGroup"},
    {"Modbus - Mode", "CommunicProtocolGroup"},
    {"Modbus - Databits", "CommunicDatabitsGroup"},
    {"Modbus - Parity", "CommunicParityGroup"},
};
constexpr KeptRow kClock[] = {{"Datalogging - Time", "pickTime"},
                              {"Datalogging - Date", "pickDate"}};
constexpr KeptRow kPassword{"Others - Password", "OthersPasswordEdit"};
constexpr KeptRow kTag{"Others - Tagnumber", "OthersTagEdit"};

std::vector<KeptRow> keptRows(const KeptSettings& kept) {
    std::vector<KeptRow> rows{kAddress};
    if (kept.linkSettings) rows.insert(rows.end(), std::begin(kLine), std::end(kLine));
    if (kept.clock) rows.insert(rows.end(), std::begin(kClock), std::end(kClock));
    if (kept.password) rows.push_back(kPassword);
    if (kept.tag) rows.push_back(kTag);
    return rows;
}

}  // namespace

void keepDeviceSettings(WritePlan& plan, const KeptSettings& kept) {
    std::set<std::string> labels;
    for (const KeptRow& row : keptRows(kept)) labels.insert(row.label);
    const auto isKept = [&labels](const WriteRow& row) { return labels.contains(row.label); };
    std::erase_if(plan.leading, isKept);
    std::erase_if(plan.held, isKept);
    for (WriteGroup& group : plan.groups) std::erase_if(group.rows, isKept);
    std::erase_if(plan.groups, [](const WriteGroup& group) { return group.rows.empty(); });
}

std::vector<std::string> keptControls(const KeptSettings& kept) {
    std::vector<std::string> controls;
    for (const KeptRow& row : keptRows(kept)) controls.emplace_back(row.control);
    return controls;
}

}  // namespace tessaline::device
