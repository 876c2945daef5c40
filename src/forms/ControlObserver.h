#pragma once
// Someone who watches the control model, such as the Qt binder that keeps the widgets in
// step. Every change of a control's state is reported, whether code or the user made it,
// except that a user input applied on behalf of an observer is not reported back to that
// observer (its widget already shows it).

namespace tessaline::forms {

class Control;
class Form;

enum class Change {
    Caption,
    Hint,
    Enabled,
    Visible,
    Focused,
    FontColour,
    Background,
    Text,
    ReadOnly,
    MaxLength,
    Items,
    ItemIndex,
    Checked,
    Position,
    Range,
    Time,
    Date,
    Lines,
    LineAdded,  // memos: one line was added at the end
    ActivePage,
    Highlighted,
    Panels,
    Scroll,
};

class ControlObserver {
public:
    virtual ~ControlObserver() = default;
    virtual void controlChanged(Control& control, Change change) = 0;
    // The window itself changed (caption, visible, enabled).
    virtual void formChanged(Form& /*form*/, Change /*change*/) {}
};

}  // namespace tessaline::forms
