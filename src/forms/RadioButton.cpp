/*
 * Keeps at most one button checked under a parent by clearing its siblings first, so OnClick
 * handlers run after the group is settled.
 */
#include "forms/RadioButton.h"

namespace tessaline::forms {

void RadioButton::setChecked(bool checked) { check(checked, nullptr); }

void RadioButton::userClick(ControlObserver* origin) {
    if (!acceptsInput()) return;
    setFocus(origin);
    check(true, origin);
}

void RadioButton::check(bool checked, const ControlObserver* origin) {
    if (checked == checked_) return;
    if (checked && parent() != nullptr) {
        for (Control* sibling : parent()->children()) {
            if (sibling == this || sibling->kind() != kKind) continue;
            auto* other = static_cast<RadioButton*>(sibling);
            // Reported without an origin, so the view that was clicked also hears that this
            // sibling is now unchecked.
            other->update(other->checked_, false, Change::Checked);
        }
    }
    update(checked_, checked, Change::Checked, origin);
    if (checked_) OnClick.fire(*this);
}

}  // namespace tessaline::forms
