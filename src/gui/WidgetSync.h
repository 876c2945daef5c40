#pragma once
// Model to widget: shows a control's state in its widget. The widget's own signals are
// blocked meanwhile, so that showing the model's state is never taken for the user's input.

#include "forms/ControlObserver.h"

class QWidget;

namespace tessaline::gui {

// Shows the part of the control's state that `change` names.
void syncWidget(forms::Control& control, QWidget& widget, forms::Change change);
// Shows the whole state (when the widget is new).
void syncAll(forms::Control& control, QWidget& widget);

}  // namespace tessaline::gui
