#pragma once
// A row of text panels along a window's edge, each of its own width; the last panel takes
// the rest of the row. Owner-drawn panels are painted by the owner's painter. Mouse presses,
// moves and releases are reported with the position in the bar, and a press and release on
// the bar as a click.

#include <QWidget>
#include <functional>
#include <vector>

#include "forms/ControlDesc.h"

class QPainter;

namespace tessaline::gui {

class StatusBarWidget : public QWidget {
    Q_OBJECT
public:
    using PanelPainter = std::function<void(QPainter&, const QRect&, int panel)>;

    explicit StatusBarWidget(QWidget* parent);

    void setPanels(std::vector<forms::PanelDesc> panels);
    const std::vector<forms::PanelDesc>& panels() const { return panels_; }
    void setPanelPainter(PanelPainter painter);
    // Where panel `index` is drawn.
    QRect panelRect(int index) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void mousePressed(QPoint position);
    void mouseMoved(QPoint position);
    void mouseReleased(QPoint position);
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void paintPanel(QPainter& painter, int index);

    std::vector<forms::PanelDesc> panels_;
    PanelPainter painter_;
    bool pressed_ = false;
};

}  // namespace tessaline::gui
