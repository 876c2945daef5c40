/*
 * Shows a list of texts as radio buttons whose ids in the button group are their item indexes, so
 * the selection is read from the group and kept nowhere else. setItems rebuilds the buttons;
 * clicks pass straight on as userSelected.
 */
#include "gui/RadioGroupBox.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QRadioButton>
#include <algorithm>

namespace tessaline::gui {

RadioGroupBox::RadioGroupBox(int columns, QWidget* parent)
    : QGroupBox(parent),
      columns_(std::max(columns, 1)),
      group_(new QButtonGroup(this)),
      grid_(new QGridLayout(this)) {
    connect(group_, &QButtonGroup::idClicked, this, &RadioGroupBox::userSelected);
}

void RadioGroupBox::setItems(const QStringList& items) {
    const int selectedBefore = selected();
    for (QAbstractButton* button : group_->buttons()) {
        group_->removeButton(button);
        delete button;
    }
    const int count = static_cast<int>(items.size());
    // Rounded up: 5 items in 2 columns make (5 + 2 - 1) / 2 = 3 rows, so item 3 lands in row 0 of
    // column 1. The minimum of 1 is for an empty list.
    const int rows = std::max((count + columns_ - 1) / columns_, 1);
    for (int i = 0; i < count; ++i) {
        auto* button = new QRadioButton(items[i], this);
        group_->addButton(button, i);
        grid_->addWidget(button, i % rows, i / rows);
    }
    for (int c = 0; c < columns_; ++c) grid_->setColumnStretch(c, 1);
    // A selection past the end of the new list is dropped.
    setSelected(selectedBefore < count ? selectedBefore : -1);
}

void RadioGroupBox::setSelected(int index) {
    if (index == selected()) return;
    // An exclusive group cannot show "nothing selected": lift the rule while clearing.
    group_->setExclusive(false);
    for (QAbstractButton* button : group_->buttons())
        button->setChecked(group_->id(button) == index);
    group_->setExclusive(true);
}

int RadioGroupBox::selected() const { return group_->checkedId(); }

int RadioGroupBox::count() const { return static_cast<int>(group_->buttons().size()); }

}  // namespace tessaline::gui
