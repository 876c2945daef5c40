#pragma once
// What the user did in the page, as it arrives from the browser, put into the control
// model through the controls' user-input entry points: so the model refuses what the user
// could not have done (a disabled or hidden control, a read-only field) and runs the same
// events and corrections as for a click or a key in a window.

#include <string>

namespace tessaline::forms {
class ControlObserver;
class Form;
}  // namespace tessaline::forms

namespace tessaline::web {

struct UserInput {
    int form = 0;         // the window's number on the page
    std::string control;  // the control's name
    // "text" (an edit's text, a memo's text), "click" (button, check box, radio button,
    // label, edit), "select" (radio group or combo box item, value = index), "dropdown"
    // (a combo box opens), "step" (up-down arrows, value = steps), "page" (a page control's
    // page, value = the tab sheet's name), "time" ("HH:MM[:SS]"), "date" ("YYYY-MM-DD"),
    // "focus" (the control took the focus).
    std::string action;
    std::string value;
};

enum class InputResult {
    Applied,
    Refused,  // the model did not take it (control disabled, hidden, read-only, ...)
    Invalid,  // no such control, an action the control has not, or a malformed value
};

InputResult applyInput(forms::Form& form, const UserInput& input, forms::ControlObserver& origin);

}  // namespace tessaline::web
