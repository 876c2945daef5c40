#pragma once
// The arrows beside a number field: two small buttons that step the position up or down
// (holding one repeats). The field itself is a separate control.

#include <QWidget>

class QToolButton;

namespace tessaline::gui {

class UpDownArrows : public QWidget {
    Q_OBJECT
public:
    explicit UpDownArrows(QWidget* parent);

signals:
    // +1 for the upper arrow, -1 for the lower one.
    void stepped(int steps);

private:
    QToolButton* arrow(Qt::ArrowType type, int steps);
};

}  // namespace tessaline::gui
