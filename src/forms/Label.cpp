/*
 * Passes a user's click to OnClick while the label accepts input.
 */
#include "forms/Label.h"

namespace tessaline::forms {

void Label::userClick() {
    if (acceptsInput()) OnClick.fire(*this);
}

}  // namespace tessaline::forms
