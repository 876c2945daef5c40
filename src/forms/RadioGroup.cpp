/*
 * Keeps a list of items and one selected index in step: program and user selections both end in
 * select, which stores the index and fires OnClick, while replacing the list bypasses it.
 */
#include "forms/RadioGroup.h"

#include <algorithm>

namespace tessaline::forms {

void RadioGroup::setItems(std::vector<std::string> items) {
    items_ = std::move(items);
    notify(Change::Items);
    // An empty list gives -1, so the same test clears the selection; five items cut to two move
    // index 4 to 1.
    const int last = static_cast<int>(items_.size()) - 1;
    if (itemIndex_ > last) {
        itemIndex_ = last;
        notify(Change::ItemIndex);
    }
}

void RadioGroup::setItemIndex(int index) {
    select(std::clamp(index, -1, static_cast<int>(items_.size()) - 1), nullptr);
}

std::string RadioGroup::itemText() const {
    return itemIndex_ < 0 ? std::string() : items_[static_cast<std::size_t>(itemIndex_)];
}

void RadioGroup::userSelect(int index, ControlObserver* origin) {
    if (!acceptsInput() || index < 0 || index >= static_cast<int>(items_.size())) return;
    setFocus(origin);
    select(index, origin);
}

void RadioGroup::select(int index, const ControlObserver* origin) {
    if (update(itemIndex_, index, Change::ItemIndex, origin) && itemIndex_ >= 0)
        OnClick.fire(*this);
}

}  // namespace tessaline::forms
