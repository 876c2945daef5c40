#pragma once
// A small window of the control model bound to real widgets and shown offscreen: a page
// control with three pages, a number field, a text field with a key handler, a radio group,
// a check box, a drop-down list, arrows for the number and a status bar.

#include <QWidget>
#include <memory>

#include "forms/Form.h"
#include "gui/FormBinder.h"

namespace tessaline::gui::testing {

std::vector<forms::ControlDesc> describeSampleForm();

struct BoundForm {
    BoundForm();
    ~BoundForm();

    // Shows the window and waits until it is active, so that focus moves as for a user.
    bool showActive();

    forms::Form form;
    QWidget root;
    std::unique_ptr<FormBinder> binder;
};

}  // namespace tessaline::gui::testing
