/*
 * Stacks two tool buttons without a gap and turns each click, repeated while a button is held,
 * into one stepped() signal whose sign was fixed when the button was made.
 */
#include "gui/UpDownArrows.h"

#include <QToolButton>
#include <QVBoxLayout>

namespace tessaline::gui {

UpDownArrows::UpDownArrows(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(arrow(Qt::UpArrow, +1));
    layout->addWidget(arrow(Qt::DownArrow, -1));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QToolButton* UpDownArrows::arrow(Qt::ArrowType type, int steps) {
    auto* button = new QToolButton(this);
    button->setArrowType(type);
    button->setAutoRepeat(true);
    // Without focus of its own, a click leaves the keyboard focus in the field being edited.
    button->setFocusPolicy(Qt::NoFocus);
    button->setFixedSize(18, 11);
    connect(button, &QToolButton::clicked, this, [this, steps] { emit stepped(steps); });
    return button;
}

}  // namespace tessaline::gui
