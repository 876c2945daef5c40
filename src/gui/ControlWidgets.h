#pragma once
// The widget that shows each kind of control, with its fixed look: sizes, margins and the
// grid that holds a container's children.

class QGridLayout;
class QWidget;

#include "forms/ControlDesc.h"

namespace tessaline::forms {
class Control;
}

namespace tessaline::gui {

// A new widget for `control`, child of `parent`, shaped by the control's description (such
// as a radio group's columns). It does not show the control's state yet.
QWidget* createControlWidget(forms::Control& control, const forms::ControlDesc& desc,
                             QWidget* parent);

// The grid of a container widget (tab sheet, group box, panel, scroll box); none for
// widgets that hold no controls.
QGridLayout* childGrid(QWidget& widget);

// The margins and spacing of every grid of controls, so that all windows line up alike.
void styleGrid(QGridLayout& grid, bool framed);

}  // namespace tessaline::gui
