/*
 * Applies the field's input rules to what the user does, then stores the text through apply(),
 * which fires OnChange when the text really changed. Code enters through setText() and skips those
 * rules.
 */
#include "forms/Edit.h"

#include <algorithm>
#include <utility>

namespace tessaline::forms {

void Edit::setText(std::string text) { apply(std::move(text), nullptr); }

void Edit::setMaxLength(int maxLength) {
    update(maxLength_, std::max(maxLength, 0), Change::MaxLength);
}

void Edit::setReadOnly(bool readOnly) { update(readOnly_, readOnly, Change::ReadOnly); }

char Edit::filterKey(char key) {
    const bool digit = key >= '0' && key <= '9';
    if (digitsOnly_ && !digit && key != kBackspace) return 0;
    // The handler runs after the digit test, so a key it substitutes is not tested again.
    OnKeyPress.fire(*this, key);
    return key;
}

bool Edit::keyPress(char key, ControlObserver* origin) {
    if (!userEditable()) return false;
    key = filterKey(key);
    if (key == 0) return false;
    if (key == kBackspace) {
        if (!text_.empty()) apply(text_.substr(0, text_.size() - 1), origin);
        return true;
    }
    // Backspace was handled above, so a full field can still be shortened.
    if (maxLength_ > 0 && static_cast<int>(text_.size()) >= maxLength_) return false;
    apply(text_ + key, origin);
    return true;
}

bool Edit::paste(const std::string& text, ControlObserver* origin) {
    if (!userEditable()) return false;
    // The joined text is cut, not refused: "ab" plus "cdef" with a maximum of 4 becomes "abcd".
    apply(limited(text_ + text), origin);
    return true;
}

bool Edit::userSetText(std::string text, ControlObserver* origin) {
    if (!userEditable()) {
        notify(Change::Text);  // the view let through what the field refuses: put it back
        return false;
    }
    std::string kept = limited(text);
    const bool cut = kept.size() != text.size();
    // When the cut gives back the stored text, apply() would find no change to report. With a
    // maximum of 3 and "abc" stored, a view showing "abcd" must still be told to show "abc".
    if (cut && kept == text_)
        notify(Change::Text);
    else
        apply(std::move(kept), cut ? nullptr : origin);
    return true;
}

void Edit::userClick(ControlObserver* origin) {
    if (!acceptsInput()) return;
    setFocus(origin);
    OnClick.fire(*this);
}

std::string Edit::limited(std::string text) const {
    if (maxLength_ > 0 && static_cast<int>(text.size()) > maxLength_)
        text.resize(static_cast<std::size_t>(maxLength_));
    return text;
}

void Edit::apply(std::string text, const ControlObserver* origin) {
    if (update(text_, std::move(text), Change::Text, origin)) OnChange.fire(*this);
}

}  // namespace tessaline::forms
