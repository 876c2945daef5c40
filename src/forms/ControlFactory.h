#pragma once
// Makes the model control that a description describes, with its initial state. Links to
// other controls (parent, buddy) are made by the form once all controls exist.

#include <memory>

#include "forms/Control.h"
#include "forms/ControlDesc.h"

namespace tessaline::forms {

std::unique_ptr<Control> makeControl(const ControlDesc& desc);

// The kind's name as the descriptions use it ("RadioGroup"), for messages.
const char* kindName(ControlKind kind);

}  // namespace tessaline::forms
