#pragma once
// Builders for the controls of the window's frame and HOME page that the editor pages do not
// use: drop-down lists, plain panels, the page control and status bars.

#include <string>
#include <vector>

#include "forms/ControlDesc.h"

namespace tessaline::forms {

// A drop-down list with `itemIndex` selected (-1: none).
ControlDesc comboBox(std::string name, std::string parent, std::vector<std::string> items,
                     int itemIndex, GridPlace place);
ControlDesc panel(std::string name, std::string parent, GridPlace place);
ControlDesc pageControl(std::string name, GridPlace place);
ControlDesc statusBar(std::string name, std::vector<PanelDesc> panels, GridPlace place);

}  // namespace tessaline::forms
