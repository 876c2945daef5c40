#pragma once
// A text on the window: its caption, in its font colour.

#include "forms/Control.h"

namespace tessaline::forms {

class Label : public Control {
public:
    static constexpr ControlKind kKind = ControlKind::Label;
    explicit Label(std::string name) : Control(kKind, std::move(name)) {}

    // The user clicked the text (labels never take the focus).
    void userClick();

    Event<Label&> OnClick;
};

}  // namespace tessaline::forms
