#pragma once
// A captioned frame holding other controls. Its font colour is the caption's colour.

#include "forms/Control.h"

namespace tessaline::forms {

class GroupBox : public Control {
public:
    static constexpr ControlKind kKind = ControlKind::GroupBox;
    explicit GroupBox(std::string name) : Control(kKind, std::move(name)) {}
};

}  // namespace tessaline::forms
