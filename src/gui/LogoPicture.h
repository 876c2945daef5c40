#pragma once
// The picture of the start-up form: an indicator's face with its display and a flow line,
// drawn rather than loaded, so that it scales and needs no file.

#include <QWidget>

namespace tessaline::gui {

class LogoPicture : public QWidget {
public:
    explicit LogoPicture(QWidget* parent);

    QSize sizeHint() const override { return {200, 110}; }

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace tessaline::gui
