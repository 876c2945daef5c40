/*
 * Holds a list with at most one selected item, and a free text that shows while nothing is
 * selected. Selections by code and by the user meet in select(), which reports only a real change.
 */
#include "forms/ComboBox.h"

#include <algorithm>

namespace tessaline::forms {

void ComboBox::setItems(std::vector<std::string> items) {
    items_ = std::move(items);
    // An old index could point past the new items. Only Items is reported, so observers must take
    // it as a cleared selection too.
    itemIndex_ = -1;
    notify(Change::Items);
}

void ComboBox::setItemIndex(int index) {
    select(index < 0 || index >= static_cast<int>(items_.size()) ? -1 : index, nullptr);
}

int ComboBox::indexOf(const std::string& text) const {
    auto it = std::find(items_.begin(), items_.end(), text);
    return it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
}

std::string ComboBox::text() const {
    return itemIndex_ < 0 ? freeText_ : items_[static_cast<std::size_t>(itemIndex_)];
}

// With items "A" and "B", "C" becomes the free text and clears the selection; "B" selects index 1
// and leaves the free text alone.
void ComboBox::setText(std::string text) {
    const int index = indexOf(text);
    if (index < 0 && text != freeText_) {
        freeText_ = std::move(text);
        notify(Change::Text);
    }
    select(index, nullptr);
}

void ComboBox::userDropDown(ControlObserver* origin) {
    if (!acceptsInput()) return;
    setFocus(origin);
    OnDropDown.fire(*this);
}

void ComboBox::userSelect(int index, ControlObserver* origin) {
    if (!acceptsInput() || index < 0 || index >= static_cast<int>(items_.size())) return;
    setFocus(origin);
    select(index, origin);
    OnChange.fire(*this);
}

void ComboBox::select(int index, const ControlObserver* origin) {
    update(itemIndex_, index, Change::ItemIndex, origin);
}

}  // namespace tessaline::forms
