#pragma once
// A check box. OnClick fires whenever the box changes, from code or by the user.

#include "forms/Control.h"

namespace tessaline::forms {

class CheckBox : public Control {
public:
    static constexpr ControlKind kKind = ControlKind::CheckBox;
    explicit CheckBox(std::string name) : Control(kKind, std::move(name)) {}

    bool checked() const { return checked_; }
    void setChecked(bool checked);

    // The user clicked the box: it takes the focus and toggles.
    void userClick(ControlObserver* origin = nullptr);

    Event<CheckBox&> OnClick;

private:
    void check(bool checked, const ControlObserver* origin);

    bool checked_ = false;
};

}  // namespace tessaline::forms
