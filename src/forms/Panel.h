#pragma once
// A plain frame holding other controls, such as the tool bar.

#include "forms/Control.h"

namespace tessaline::forms {

class Panel : public Control {
public:
    static constexpr ControlKind kKind = ControlKind::Panel;
    explicit Panel(std::string name) : Control(kKind, std::move(name)) {}
};

}  // namespace tessaline::forms
