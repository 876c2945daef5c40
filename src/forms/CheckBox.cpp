/*
 * Keeps a check box's state; code and user changes meet in check(), which tells the observers
 * before OnClick fires.
 */
#include "forms/CheckBox.h"

namespace tessaline::forms {

void CheckBox::setChecked(bool checked) { check(checked, nullptr); }

void CheckBox::userClick(ControlObserver* origin) {
    if (!acceptsInput()) return;
    setFocus(origin);
    check(!checked_, origin);
}

void CheckBox::check(bool checked, const ControlObserver* origin) {
    if (update(checked_, checked, Change::Checked, origin)) OnClick.fire(*this);
}

}  // namespace tessaline::forms
