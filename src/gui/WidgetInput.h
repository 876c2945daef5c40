#pragma once
// Widget to model: what the user does in a widget goes into its control through the
// control's user-input entry points, which fire the control's events once. Where the model
// refuses the input (the control or its window is out of reach), the widget is set back to
// what the model holds.

#include "forms/ControlObserver.h"

class QWidget;

namespace tessaline::gui {

// `origin` is the observer that keeps the widget in step: the model does not report the
// user's own change back to it.
void connectInput(forms::Control& control, QWidget& widget, forms::ControlObserver& origin);

}  // namespace tessaline::gui
