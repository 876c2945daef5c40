#pragma once
// A push button.

#include "forms/Control.h"

namespace tessaline::forms {

class Button : public Control {
public:
    static constexpr ControlKind kKind = ControlKind::Button;
    explicit Button(std::string name) : Control(kKind, std::move(name)) {}

    // Runs the click handler, as code does to reuse it; enabled or not.
    void click() { OnClick.fire(*this); }
    // The user pressed the button: it takes the focus (so the field being left runs its
    // OnExit first), then OnClick fires. Nothing happens when it is out of reach.
    void userClick(ControlObserver* origin = nullptr);

    Event<Button&> OnClick;
};

}  // namespace tessaline::forms
