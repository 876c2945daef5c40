/*
 * Subscribes to the controls named in the parameter table, plus the few listed here, for as long
 * as the object lives. A change notice that passes the filters in controlChanged marks the
 * configuration as modified and clears the unread mark of that one control.
 */
#include "editor/ConfigurationEditWatch.h"

#include <algorithm>

#include "editor/UnreadMarks.h"
#include "model/RegisterMap.h"

namespace tessaline::editor {

namespace {

// The linearisation's calculation factor is configuration too, though no register of its
// own carries it.
constexpr const char* kUnregisteredControls[] = {"LinearisationFactorGroup"};

bool valueChange(forms::Change change) {
    switch (change) {
        case forms::Change::Text:
        case forms::Change::ItemIndex:
        case forms::Change::Checked:
        case forms::Change::Time:
        case forms::Change::Date:
            return true;
        default:
            return false;
    }
}

}  // namespace

ConfigurationEditWatch::ConfigurationEditWatch(forms::TDorvelForm& form) : form_(form) {
    const auto watch = [this](const std::string& name) {
        forms::Control* control = name.empty() ? nullptr : form_.find(name);
        // Table entries may have no control or share one; the search keeps a shared control from
        // being attached twice.
        if (control == nullptr ||
            std::find(watched_.begin(), watched_.end(), control) != watched_.end()) {
            return;
        }
        control->attach(*this);
        watched_.push_back(control);
    };
    for (const model::Parameter& p : model::parameterTable()) {
        watch(p.control);
        watch(p.factorControl);
    }
    for (const char* name : kUnregisteredControls) watch(name);
}

ConfigurationEditWatch::~ConfigurationEditWatch() {
    // Uses the stored pointers, so the form and its controls must outlive this object.
    for (forms::Control* control : watched_) control->detach(*this);
}

void ConfigurationEditWatch::controlChanged(forms::Control& control, forms::Change change) {
    if (!valueChange(change) || form_.Updating || form_.LoadingValues) return;
    form_.markConfigurationModified();
    ClearUnread(form_, control.name());
}

}  // namespace tessaline::editor
