#pragma once
// The windows of the application's dialogs that have a look of their own: the port setup
// dialog and the start-up form. Other forms are shown in the generic form window.

#include <memory>

class QWidget;

namespace tessaline::forms {
class Form;
}

namespace tessaline::gui {

class FormWindow;

// None for a form without a window of its own. `mainWindow` is the owner of the dialogs.
std::unique_ptr<FormWindow> makeAppWindow(forms::Form& form, QWidget* mainWindow);

}  // namespace tessaline::gui
