#pragma once
// Arrows attached to an edit (the buddy): a position within a range, shown in the buddy
// as decimal text.

#include "forms/Control.h"

namespace tessaline::forms {

class Edit;

class UpDown : public Control {
public:
    static constexpr ControlKind kKind = ControlKind::UpDown;
    explicit UpDown(std::string name) : Control(kKind, std::move(name)) {}

    int position() const { return position_; }
    // Clamped to the range; the buddy then shows the position (its OnChange fires when its
    // text changes). No event of the arrows fires.
    void setPosition(int position);
    int minimum() const { return minimum_; }
    int maximum() const { return maximum_; }
    // The position is clamped into the new range.
    void setRange(int minimum, int maximum);

    Edit* buddy() const { return buddy_; }
    void setBuddy(Edit* buddy) { buddy_ = buddy; }

    // The user clicked an arrow: the position moves by `steps` within the range, then
    // OnClick fires.
    void userStep(int steps, ControlObserver* origin = nullptr);

    Event<UpDown&> OnClick;

private:
    void move(int position, const ControlObserver* origin);

    int position_ = 0;
    int minimum_ = 0;
    int maximum_ = 100;
    Edit* buddy_ = nullptr;
};

}  // namespace tessaline::forms
