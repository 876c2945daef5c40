#pragma once
// The "About..." panel at the right end of the main window's status line: the pointer is
// over it from the end of the first two panels to the bar's right edge.

#include "forms/StatusBar.h"

namespace tessaline::app {

// The left edge of the last panel: the widths of the panels before it (670 for the main
// window's status line).
int aboutPanelLeft(const forms::StatusBar& bar);

// `x`, `y`: the pointer in the bar; `width`, `height`: the bar's size.
bool isOverAboutPanel(const forms::StatusBar& bar, int x, int y, int width, int height);

}  // namespace tessaline::app
