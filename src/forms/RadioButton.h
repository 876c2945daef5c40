#pragma once
// A single radio button. Radio buttons with the same parent are exclusive: checking one
// unchecks the others.

#include "forms/Control.h"

namespace tessaline::forms {

class RadioButton : public Control {
public:
    static constexpr ControlKind kKind = ControlKind::RadioButton;
    explicit RadioButton(std::string name) : Control(kKind, std::move(name)) {}

    bool checked() const { return checked_; }
    // Checking unchecks the sibling radio buttons and fires OnClick; unchecking fires nothing.
    void setChecked(bool checked);

    // The user clicked the button: it takes the focus and is checked.
    void userClick(ControlObserver* origin = nullptr);

    Event<RadioButton&> OnClick;  // the button became checked

private:
    void check(bool checked, const ControlObserver* origin);

    bool checked_ = false;
};

}  // namespace tessaline::forms
