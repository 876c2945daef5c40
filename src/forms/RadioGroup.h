#pragma once
// A captioned frame of exclusive items; the selected item's index is the value it holds.

#include <string>
#include <vector>

#include "forms/Control.h"

namespace tessaline::forms {

class RadioGroup : public Control {
public:
    static constexpr ControlKind kKind = ControlKind::RadioGroup;
    explicit RadioGroup(std::string name) : Control(kKind, std::move(name)) {}

    const std::vector<std::string>& items() const { return items_; }
    // A selection past the new last item moves to the last item, without a click.
    void setItems(std::vector<std::string> items);

    // -1: no item selected.
    int itemIndex() const { return itemIndex_; }
    // An index below -1 selects nothing, one past the last item selects the last item.
    // OnClick fires when the selection moves to an item.
    void setItemIndex(int index);
    // The selected item's text; empty when nothing is selected.
    std::string itemText() const;

    // The user clicked item `index`: the group takes the focus and selects it.
    void userSelect(int index, ControlObserver* origin = nullptr);

    Event<RadioGroup&> OnClick;

private:
    void select(int index, const ControlObserver* origin);

    std::vector<std::string> items_;
    int itemIndex_ = -1;
};

}  // namespace tessaline::forms
