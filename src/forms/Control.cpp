/*
 * Keeps the parent and child links, the common state and the focus flag of a control. The caption,
 * hint, state and colour setters go through update(), so a value already there causes no report,
 * and notify() passes real changes to the observers. The links are plain pointers without
 * ownership, which setParent() and the destructor keep matched in both directions.
 */
#include "forms/Control.h"

#include <algorithm>
#include <utility>

#include "forms/Form.h"

namespace tessaline::forms {

Control::Control(ControlKind kind, std::string name) : kind_(kind), name_(std::move(name)) {}

// Controls may die in any order (a form destroys all of them at once): unlink both ways.
Control::~Control() {
    setParent(nullptr);
    for (Control* child : children_) child->parent_ = nullptr;
}

// Giving the same parent again moves the control to the end of its children. The new parent must
// not be the control itself or one of its descendants, as the walks up the chain stop only at a
// null parent.
void Control::setParent(Control* parent) {
    if (parent_ != nullptr) std::erase(parent_->children_, this);
    parent_ = parent;
    if (parent_ != nullptr) parent_->children_.push_back(this);
}

bool Control::isDescendantOf(const Control& ancestor) const {
    for (const Control* c = parent_; c != nullptr; c = c->parent_)
        if (c == &ancestor) return true;
    return false;
}

void Control::setCaption(std::string caption) {
    update(caption_, std::move(caption), Change::Caption);
}

void Control::setHint(std::string hint) { update(hint_, std::move(hint), Change::Hint); }

void Control::setEnabled(bool enabled) { update(enabled_, enabled, Change::Enabled); }

void Control::setVisible(bool visible) { update(visible_, visible, Change::Visible); }

void Control::setFontColour(Colour colour) { update(fontColour_, colour, Change::FontColour); }

void Control::setColour(Colour colour) { update(colour_, colour, Change::Background); }

bool Control::canFocus() const {
    for (const Control* c = this; c != nullptr; c = c->parent_)
        if (!c->visible_ || !c->enabled_) return false;
    return true;
}

bool Control::setFocus(ControlObserver* origin) {
    return form_ != nullptr && form_->setFocus(*this, origin);
}

// A control that belongs to no form is judged by its parent chain alone.
bool Control::acceptsInput() const { return canFocus() && (form_ == nullptr || form_->enabled()); }

void Control::notify(Change change, const ControlObserver* origin) {
    observers_.notify([&](ControlObserver& o) { o.controlChanged(*this, change); }, origin);
}

// Reports without comparing, so a repeated value is told again.
void Control::setFocused(bool focused, const ControlObserver* origin) {
    focused_ = focused;
    notify(Change::Focused, origin);
}

}  // namespace tessaline::forms
