#pragma once
// The window of a change list: large enough to read a page of changes at once, and opened
// at the top of the list, where its first page begins.

#include "gui/FormWindow.h"

namespace tessaline::app {
class ChangeListForm;
}

namespace tessaline::gui {

class ChangeListWindow : public FormWindow {
public:
    ChangeListWindow(app::ChangeListForm& list, QWidget* mainWindow);
};

}  // namespace tessaline::gui
