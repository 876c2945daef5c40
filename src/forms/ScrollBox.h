#pragma once
// A scrolled area holding other controls. The model keeps which of its controls was last
// scrolled into view (none: scrolled to the top); the view does the scrolling.

#include "forms/Control.h"

namespace tessaline::forms {

class ScrollBox : public Control {
public:
    static constexpr ControlKind kKind = ControlKind::ScrollBox;
    explicit ScrollBox(std::string name) : Control(kKind, std::move(name)) {}

    // `control` must lie inside the box (std::logic_error otherwise).
    void scrollInView(Control& control);
    void scrollToTop();
    Control* scrolledTo() const { return scrolledTo_; }

private:
    Control* scrolledTo_ = nullptr;
};

}  // namespace tessaline::forms
