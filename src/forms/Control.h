#pragma once
// The common part of every control of the model: name, place in the parent chain, caption,
// enabled and visible state, tag, colours and focus, and the observers that mirror it.
//
// Setters called by code always apply and report the change to every observer. Methods
// named user... apply what the user did in a widget: they are refused when the user could
// not have done it (control or window disabled or hidden), fire the same events, and do not
// report the change back to the observer given as `origin`.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "forms/Colour.h"
#include "forms/ControlDesc.h"
#include "forms/ControlObserver.h"
#include "forms/Event.h"
#include "forms/ObserverList.h"

namespace tessaline::forms {

class Form;

class Control {
public:
    Control(ControlKind kind, std::string name);
    virtual ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    ControlKind kind() const { return kind_; }
    const std::string& name() const { return name_; }

    Control* parent() const { return parent_; }
    const std::vector<Control*>& children() const { return children_; }
    // Moves the control to the end of `parent`'s children (none: top level).
    void setParent(Control* parent);
    bool isDescendantOf(const Control& ancestor) const;
    Form* form() const { return form_; }

    const std::string& caption() const { return caption_; }
    void setCaption(std::string caption);
    const std::string& hint() const { return hint_; }
    void setHint(std::string hint);
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool visible() const { return visible_; }
    void setVisible(bool visible);
    // Free for the program's use: the editor keeps the value last read from the device.
    std::int64_t tag() const { return tag_; }
    void setTag(std::int64_t tag) { tag_ = tag; }
    Colour fontColour() const { return fontColour_; }
    void setFontColour(Colour colour);
    Colour colour() const { return colour_; }
    void setColour(Colour colour);

    bool focused() const { return focused_; }
    // Visible and enabled, and so are all its parents.
    bool canFocus() const;
    // Moves the window's focus here (see Form::setFocus); false when it cannot take it.
    bool setFocus(ControlObserver* origin = nullptr);
    // The user can reach it: it can take the focus and its window is enabled.
    bool acceptsInput() const;

    void attach(ControlObserver& observer) { observers_.attach(observer); }
    void detach(ControlObserver& observer) { observers_.detach(observer); }

    Event<Control&> OnEnter;
    Event<Control&> OnExit;  // the focus moved from here to another control

protected:
    void notify(Change change, const ControlObserver* origin = nullptr);
    // Stores a new value and reports it; false when the value was already there.
    template <class T>
    bool update(T& field, T value, Change change, const ControlObserver* origin = nullptr) {
        if (field == value) return false;
        field = std::move(value);
        notify(change, origin);
        return true;
    }

private:
    friend class Form;
    void setFocused(bool focused, const ControlObserver* origin);

    ControlKind kind_;
    std::string name_;
    Control* parent_ = nullptr;
    std::vector<Control*> children_;
    Form* form_ = nullptr;
    std::string caption_;
    std::string hint_;
    bool enabled_ = true;
    bool visible_ = true;
    bool focused_ = false;
    std::int64_t tag_ = 0;
    Colour fontColour_;
    Colour colour_;
    ObserverList observers_;
};

}  // namespace tessaline::forms
