/*
 * Builds the list of changes a write would make by comparing two scratch editors, one holding the
 * last read configuration and one the main editor's values. The differences then get the write
 * plan's reasons, the plan's unread parameters are added, and the whole is sorted by row. An empty
 * reason means that the value will be sent, which is what writtenCount relies on.
 */
#include "app/WritePreview.h"

#include <algorithm>

#include "files/ConfigurationWriter.h"
#include "forms/TabSheet.h"

namespace tessaline::app {

namespace {

bool listed(const std::vector<ChangedParameter>& changes, const model::Parameter& p) {
    return std::any_of(changes.begin(), changes.end(), [&p](const ChangedParameter& c) {
        return c.parameter && c.parameter->control == p.control;
    });
}

void addUnread(std::vector<ChangedParameter>& changes, const forms::TDorvelForm& form,
               const device::WritePlan& plan) {
    for (const device::SkippedParameter& skip : plan.skipped) {
        // Parameters skipped for other reasons appear only if they differ.
        if (skip.reason != device::kNotReadReason) continue;
        const model::Parameter* p = model::findParameterByControl(skip.control);
        // A parameter that already stands in the list as a difference must not appear twice.
        if (!p || listed(changes, *p)) continue;
        changes.push_back(
            {form.tabSheet(p->page).caption(), p->label, "", "", p, device::kNotReadReason});
    }
}

}  // namespace

void markNotWritten(std::vector<ChangedParameter>& changes, const device::WritePlan& plan) {
    for (ChangedParameter& change : changes) {
        if (!change.parameter) continue;
        // No reason from the plan becomes an empty text, which marks the change as sent.
        change.notWritten = plan.notWrittenReason(change.parameter->control).value_or("");
    }
}

std::vector<ChangedParameter> writePreview(forms::TDorvelForm& form,
                                           const device::WritePlan& plan) {
    const model::ConfigurationValues editor = files::configurationValues(form);
    const auto& lastRead = form.session().LastReadConfiguration;
    ScratchEditor read(form.ui(), form);
    ScratchEditor sent(form.ui(), form);
    // With nothing read yet, both sides start from the editor's values.
    read.show(lastRead ? lastRead->values : editor);
    sent.show(editor);
    std::vector<ChangedParameter> changes = compareConfigurations(read.form(), sent.form());
    markNotWritten(changes, plan);
    addUnread(changes, form, plan);
    // The unread parameters were appended at the end; sorting moves them to their places, and
    // entries of equal row keep their order.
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
