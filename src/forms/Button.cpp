#include "forms/Button.h"

namespace tessaline::forms {

void Button::userClick(ControlObserver* origin) {
    if (!acceptsInput()) return;
    setFocus(origin);
    // The field left may have disabled or hidden the button in its OnExit handler.
    if (acceptsInput()) OnClick.fire(*this);
}

}  // namespace tessaline::forms
