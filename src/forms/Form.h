#pragma once
// A window of the control model: it owns the controls built from its description, finds
// them by name, knows their parent/child order and keeps the focus.
//
// Asking for a control that does not exist, or as the wrong kind, is a programming error
// and throws std::logic_error naming the control; so does a description with a duplicate
// or empty name, an unknown parent, or a link between controls of the wrong kinds.
//
// Like the windows it stands for, the model belongs to the user-interface thread; other
// threads reach it through Ui::runOnUiThread.

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "forms/Control.h"
#include "forms/ControlDesc.h"
#include "forms/ObserverList.h"

namespace tessaline::forms {

class Button;
class CheckBox;
class ComboBox;
class DatePicker;
class Edit;
class GroupBox;
class Label;
class Memo;
class PageControl;
class Panel;
class RadioButton;
class RadioGroup;
class ScrollBox;
class StatusBar;
class TabSheet;
class TimePicker;
class UpDown;

class Form {
public:
    explicit Form(std::vector<ControlDesc> description);
    virtual ~Form();
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    // What the form was built from, in order (the view lays its widgets out from it).
    const std::vector<ControlDesc>& description() const { return description_; }

    Control* find(std::string_view name) const;
    Control& control(std::string_view name) const;
    template <class T>
    T& get(std::string_view name) const;

    RadioGroup& radioGroup(std::string_view name) const;
    RadioButton& radioButton(std::string_view name) const;
    Edit& edit(std::string_view name) const;
    UpDown& upDown(std::string_view name) const;
    Label& label(std::string_view name) const;
    GroupBox& groupBox(std::string_view name) const;
    Button& button(std::string_view name) const;
    ComboBox& comboBox(std::string_view name) const;
    CheckBox& checkBox(std::string_view name) const;
    TimePicker& timePicker(std::string_view name) const;
    DatePicker& datePicker(std::string_view name) const;
    TabSheet& tabSheet(std::string_view name) const;
    PageControl& pageControl(std::string_view name) const;
    StatusBar& statusBar(std::string_view name) const;
    Memo& memo(std::string_view name) const;
    ScrollBox& scrollBox(std::string_view name) const;
    Panel& panel(std::string_view name) const;

    // Every control, in description order.
    const std::vector<Control*>& controls() const { return order_; }
    // The controls whose parent is `parent` ("" for the top level), in description order.
    std::vector<Control*> children(std::string_view parent) const;

    Control* focused() const { return focused_; }
    // Moves the focus to `control`: the control that had it loses it and its OnExit fires,
    // then `control` gets it and its OnEnter fires. False, and the focus stays, when
    // `control` cannot take the focus (hidden or disabled, or so is a parent).
    bool setFocus(Control& control, ControlObserver* origin = nullptr);

    const std::string& caption() const { return caption_; }
    void setCaption(std::string caption);
    // A window starts hidden; the user-interaction service shows it, and a dialog hides
    // itself when it is done (which ends a modal showing).
    bool visible() const { return visible_; }
    void setVisible(bool visible);
    // A disabled window takes no user input (code still changes its controls).
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);

    // Watches the window and every control of it.
    void attach(ControlObserver& observer);
    void detach(ControlObserver& observer);

private:
    void create();
    void link();
    void linkParent(Control& control, const ControlDesc& desc);
    void linkBuddy(Control& control, const ControlDesc& desc);
    void notify(Change change);
    [[noreturn]] void wrongKind(const Control& control, ControlKind wanted) const;

    std::vector<ControlDesc> description_;
    std::vector<std::unique_ptr<Control>> owned_;
    std::vector<Control*> order_;
    std::map<std::string, Control*, std::less<>> byName_;
    Control* focused_ = nullptr;
    std::string caption_;
    bool visible_ = false;
    bool enabled_ = true;
    ObserverList observers_;
};

template <class T>
T& Form::get(std::string_view name) const {
    Control& c = control(name);
    if (c.kind() != T::kKind) wrongKind(c, T::kKind);
    return static_cast<T&>(c);
}

}  // namespace tessaline::forms
