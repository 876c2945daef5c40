/*
 * Remembers the control a view should bring into sight and announces each accepted request, even a
 * repeated one, because notify follows without a comparison.
 */
#include "forms/ScrollBox.h"

#include <stdexcept>

namespace tessaline::forms {

void ScrollBox::scrollInView(Control& control) {
    if (!control.isDescendantOf(*this))
        throw std::logic_error("'" + control.name() + "' is not inside scroll box '" + name() +
                               "'");
    scrolledTo_ = &control;
    notify(Change::Scroll);
}

void ScrollBox::scrollToTop() {
    scrolledTo_ = nullptr;
    notify(Change::Scroll);
}

}  // namespace tessaline::forms
