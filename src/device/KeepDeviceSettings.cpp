/*
 * Removes the settings that stay with each device from a write plan and names the editor controls
 * that belong to them. Both public functions select their parameters through keptRows, so the rows
 * left out and the controls put back follow the same choice.
 */
#include "device/KeepDeviceSettings.h"

#include <algorithm>
#include <set>

#include "model/RegisterMap.h"

namespace tessaline::device {

namespace {

bool isKept(model::Kept kept, const KeptSettings& settings) {
    switch (kept) {
        case model::Kept::None:
            return false;
        case model::Kept::Address:
            return true;
        case model::Kept::Line:
            return settings.linkSettings;
        case model::Kept::Clock:
            return settings.clock;
        case model::Kept::Password:
            return settings.password;
        case model::Kept::Tag:
            return settings.tag;
    }
    return false;
}

std::vector<const model::Parameter*> keptRows(const KeptSettings& kept) {
    std::vector<const model::Parameter*> rows;
    for (const model::Parameter& p : model::parameterTable()) {
        if (isKept(p.kept, kept)) rows.push_back(&p);
    }
    return rows;
}

}  // namespace

void keepDeviceSettings(WritePlan& plan, const KeptSettings& kept) {
    std::set<std::string> labels;
    // Plan rows are matched by label, so labelWritten() must give the text the plan's rows carry;
    // a row with a different label would stay in the plan.
    for (const model::Parameter* p : keptRows(kept)) labels.insert(p->labelWritten());
    const auto isKeptRow = [&labels](const WriteRow& row) { return labels.contains(row.label); };
    std::erase_if(plan.leading, isKeptRow);
    std::erase_if(plan.held, isKeptRow);
    for (WriteGroup& group : plan.groups) std::erase_if(group.rows, isKeptRow);
    // Runs last: a page whose rows were all kept would otherwise remain as an empty group.
    std::erase_if(plan.groups, [](const WriteGroup& group) { return group.rows.empty(); });
}

std::vector<std::string> keptControls(const KeptSettings& kept) {
    std::vector<std::string> controls;
    for (const model::Parameter* p : keptRows(kept)) controls.push_back(p->control);
    return controls;
}

}  // namespace tessaline::device
