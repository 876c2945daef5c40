#pragma once
// A drop-down list. Its text is the selected item's, or, with nothing selected, a free text
// such as a prompt ("<< select >>").
//
// OnChange fires only for the user's choice (also when the same item is picked again):
// code that selects an item applies the choice itself.

#include <string>
#include <vector>

#include "forms/Control.h"

namespace tessaline::forms {

class ComboBox : public Control {
public:
    static constexpr ControlKind kKind = ControlKind::ComboBox;
    explicit ComboBox(std::string name) : Control(kKind, std::move(name)) {}

    const std::vector<std::string>& items() const { return items_; }
    // Clears the selection.
    void setItems(std::vector<std::string> items);

    int itemIndex() const { return itemIndex_; }
    // Out of range: nothing selected.
    void setItemIndex(int index);
    // The item with this text, -1 when there is none.
    int indexOf(const std::string& text) const;

    std::string text() const;
    // Selects the item with this text; otherwise nothing is selected and the text shows.
    void setText(std::string text);

    // The user opened the list: OnDropDown fires (it may refill the items).
    void userDropDown(ControlObserver* origin = nullptr);
    // The user picked item `index`: the box takes the focus, selects it, OnChange fires.
    void userSelect(int index, ControlObserver* origin = nullptr);

    Event<ComboBox&> OnChange;
    Event<ComboBox&> OnDropDown;

private:
    void select(int index, const ControlObserver* origin);

    std::vector<std::string> items_;
    int itemIndex_ = -1;
    std::string freeText_;
};

}  // namespace tessaline::forms
