/*
 * Lists what a planned write would change on the device, by showing the last-read and the present
 * configuration in two scratch editors and comparing them. The differences are marked with the
 * plan's reasons for not writing them, then joined by register changes the editors cannot show and
 * by parameters skipped as unread. The result is sorted by parameter row, and the count of rows
 * without a reason is taken from it separately.
 */
#include "app/WritePreview.h"

#include <algorithm>

#include "editor/ConfigurationCollect.h"
#include "files/ConfigurationWriter.h"
#include "forms/RadioGroup.h"
#include "forms/TabSheet.h"

namespace tessaline::app {

namespace {

// Matches by control name, which keeps a parameter from being added twice by the later steps.
bool listed(const std::vector<ChangedParameter>& changes, const model::Parameter& p) {
    return std::any_of(changes.begin(), changes.end(), [&p](const ChangedParameter& c) {
        return c.parameter && c.parameter->control == p.control;
    });
}

// Old and new value stay empty, and the skip reason goes in at once, so these rows are not counted
// as written.
void addUnread(std::vector<ChangedParameter>& changes, const forms::TDorvelForm& form,
               const device::WritePlan& plan) {
    for (const device::SkippedParameter& skip : plan.skipped) {
        if (skip.reason != device::kNotReadReason) continue;
        const model::Parameter* p = model::findParameterByControl(skip.control);
        if (!p || listed(changes, *p)) continue;
        changes.push_back(
            {form.tabSheet(p->page).caption(), p->label, "", "", p, device::kNotReadReason});
    }
}

constexpr const char* kDataBitsLabel = "Modbus - Databits";

// A value as the device's register holds it: a choice by its item's text.
std::string registerText(forms::TDorvelForm& read, const model::Parameter& p, std::uint64_t value) {
    // With two items, values 0 and 1 give the item texts, while 2 is out of range and comes back
    // as the number "2".
    if (p.encoding == model::Encoding::Index) {
        const std::vector<std::string>& items = read.radioGroup(p.control).items();
        if (value < items.size()) return items[value];
    }
    return std::to_string(value);
}

// The data-bits write of an RTU device: RTU runs 8 data bits whatever the register holds,
// so the read skips the register and the editor shows 8 either way, yet the write sets the
// register. It is listed when the register holds another value.
void addRegisterChanges(std::vector<ChangedParameter>& changes, forms::TDorvelForm& form,
                        const device::WritePlan& plan, forms::TDorvelForm& read,
                        forms::TDorvelForm& sent) {
    const auto& device = form.session().LastReadRegisters;
    // Registers kept from a device with another serial number than the last read say nothing about
    // this one.
    if (!device || device->serialNumber != form.session().ReadSerialNumber) return;
    const auto add = [&](const device::WriteRow& row) {
        if (row.label != kDataBitsLabel) return;
        const model::Parameter* p = model::findParameterByControl(row.control);
        if (!p || listed(changes, *p)) return;
        const auto held = device->values.find({row.reg, -1});
        // A register that was not read, or that already holds the value to be sent, gives no row.
        if (held == device->values.end() || held->second == row.value()) return;
        changes.push_back({form.tabSheet(p->page).caption(), p->label,
                           registerText(read, *p, held->second), presentedValue(sent, *p), p});
    };
    for (const device::WriteRow& row : plan.leading) add(row);
    for (const device::WriteGroup& group : plan.groups)
        for (const device::WriteRow& row : group.rows) add(row);
}

}  // namespace

void markNotWritten(std::vector<ChangedParameter>& changes, const device::WritePlan& plan) {
    for (ChangedParameter& change : changes) {
        if (!change.parameter) continue;
        change.notWritten = plan.notWrittenReason(change.parameter->control).value_or("");
    }
}

std::vector<ChangedParameter> writePreview(forms::TDorvelForm& form,
                                           const device::WritePlan& plan) {
    const model::ConfigurationValues editor = editor::configurationValues(form);
    const auto& lastRead = form.session().LastReadConfiguration;
    ScratchEditor read(form.ui(), form);
    ScratchEditor sent(form.ui(), form);
    // Without an earlier read both editors show the same values, so there is no difference to
    // list.
    read.show(lastRead ? lastRead->values : editor);
    sent.show(editor);
    std::vector<ChangedParameter> changes = compareConfigurations(read.form(), sent.form());
    // Marking comes before the two additions: register rows stay without a reason, and unread rows
    // bring their own.
    markNotWritten(changes, plan);
    addRegisterChanges(changes, form, plan, read.form(), sent.form());
    addUnread(changes, form, plan);
    // Stable, so rows with an equal position keep the order in which they were added.
    std::stable_sort(changes.begin(), changes.end(),
                     [](const ChangedParameter& a, const ChangedParameter& b) {
                         return a.parameter->row < b.parameter->row;
                     });
    return changes;
}

int writtenCount(const std::vector<ChangedParameter>& changes) {
    return static_cast<int>(
        std::count_if(changes.begin(), changes.end(),
                      [](const ChangedParameter& c) { return c.notWritten.empty(); }));
}

}  // namespace tessaline::app
