/*
 * Keeps a position inside a range and mirrors it into the buddy edit; setPosition, setRange and
 * userStep go through move, which does both.
 */
#include "forms/UpDown.h"

#include <algorithm>
#include <string>

#include "forms/Edit.h"

namespace tessaline::forms {

void UpDown::setPosition(int position) { move(position, nullptr); }

void UpDown::setRange(int minimum, int maximum) {
    if (maximum < minimum) std::swap(minimum, maximum);
    if (minimum == minimum_ && maximum == maximum_) return;
    minimum_ = minimum;
    maximum_ = maximum;
    notify(Change::Range);
    // Runs after both limits are stored, since move clamps against them: position 50 under a new
    // range 0 to 20 becomes 20.
    move(position_, nullptr);
}

void UpDown::userStep(int steps, ControlObserver* origin) {
    if (!acceptsInput()) return;
    const long target = static_cast<long>(position_) + steps;
    move(static_cast<int>(std::clamp<long>(target, minimum_, maximum_)), origin);
    OnClick.fire(*this);
}

void UpDown::move(int position, const ControlObserver* origin) {
    update(position_, std::clamp(position, minimum_, maximum_), Change::Position, origin);
    // Written even when the position stayed the same, so other text in the buddy is replaced.
    if (buddy_ != nullptr) buddy_->setText(std::to_string(position_));
}

}  // namespace tessaline::forms
