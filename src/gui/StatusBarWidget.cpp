/*
 * Paints a row of panels and reports the mouse on it. The widths in panels_ and the bar's own
 * width determine panelRect, which painting and the tips share, so both agree on where a panel
 * lies. New panels or a new painter schedule a repaint. A press is remembered in pressed_ until
 * the release, which decides whether it was a click.
 */
#include "gui/StatusBarWidget.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <algorithm>

#include "gui/QtConvert.h"

namespace tessaline::gui {

namespace {

constexpr int kGap = 2;  // between two panels

Qt::Alignment alignmentOf(forms::Alignment alignment) {
    switch (alignment) {
        case forms::Alignment::Left:
            return Qt::AlignLeft;
        case forms::Alignment::Center:
            return Qt::AlignHCenter;
        case forms::Alignment::Right:
            return Qt::AlignRight;
    }
    return Qt::AlignLeft;
}

}  // namespace

StatusBarWidget::StatusBarWidget(QWidget* parent) : QWidget(parent) {
    // Without tracking, moves arrive only while a button is held, and the tips would not follow
    // the pointer.
    setMouseTracking(true);
    // A size smaller than the windows' text, as status lines are, so that their texts fit.
    QFont small = font();
    small.setPointSizeF(small.pointSizeF() * 0.9);
    setFont(small);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void StatusBarWidget::setPanels(std::vector<forms::PanelDesc> panels) {
    panels_ = std::move(panels);
    update();
}

void StatusBarWidget::setPanelPainter(PanelPainter painter) {
    painter_ = std::move(painter);
    update();
}

// The index must name an existing panel. With widths 100, 50 and 80 in a bar 400 wide, panel 1
// starts at 100 and is 50 wide; panel 2 starts at 150 and gets the remaining 250. If nothing is
// left, the last width is 0.
QRect StatusBarWidget::panelRect(int index) const {
    int left = 0;
    for (int i = 0; i < index; ++i) left += panels_[static_cast<std::size_t>(i)].width;
    const bool last = index + 1 == static_cast<int>(panels_.size());
    const int width =
        last ? std::max(this->width() - left, 0) : panels_[static_cast<std::size_t>(index)].width;
    return {left, 0, width, height()};
}

QSize StatusBarWidget::sizeHint() const {
    int width = 0;
    for (const forms::PanelDesc& panel : panels_) width += panel.width;
    return {width, fontMetrics().height() + 8};
}

// No minimum width, so a long row of panels doesn't keep the window from being narrowed.
QSize StatusBarWidget::minimumSizeHint() const { return {0, sizeHint().height()}; }

void StatusBarWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    for (int i = 0; i < static_cast<int>(panels_.size()); ++i) paintPanel(painter, i);
}

void StatusBarWidget::paintPanel(QPainter& painter, int index) {
    const QRect rect = panelRect(index).adjusted(0, 0, -kGap, 0);
    if (rect.width() <= 0) return;
    QStyleOptionFrame frame;
    frame.initFrom(this);
    frame.rect = rect;
    frame.lineWidth = 1;
    frame.state |= QStyle::State_Sunken;
    style()->drawPrimitive(QStyle::PE_Frame, &frame, &painter, this);

    const forms::PanelDesc& panel = panels_[static_cast<std::size_t>(index)];
    if (panel.ownerDrawn) {
        if (painter_) {
            // Keeps the owner's pen, font or clip from leaking into the next panels.
            painter.save();
            painter_(painter, rect, index);
            painter.restore();
        }
        return;
    }
    const QRect textRect = rect.adjusted(4, 0, -4, 0);
    const QString text =
        fontMetrics().elidedText(toQt(panel.text), Qt::ElideRight, textRect.width());
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(textRect, static_cast<int>(alignmentOf(panel.alignment) | Qt::AlignVCenter),
                     text);
}

void StatusBarWidget::mousePressEvent(QMouseEvent* event) {
    pressed_ = event->button() == Qt::LeftButton;
    emit mousePressed(event->position().toPoint());
}

// A text cut short by its panel is shown whole as the pointer's tip.
void StatusBarWidget::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    QString tip;
    for (int i = 0; i < static_cast<int>(panels_.size()); ++i) {
        const forms::PanelDesc& panel = panels_[static_cast<std::size_t>(i)];
        if (!panelRect(i).contains(at) || panel.ownerDrawn) continue;
        const QString text = toQt(panel.text);
        // The room matches paintPanel's: the gap of 2 and a margin of 4 on both sides leave 90 of
        // a panel 100 wide.
        if (fontMetrics().horizontalAdvance(text) > panelRect(i).width() - kGap - 8) tip = text;
    }
    setToolTip(tip);
    emit mouseMoved(at);
}

// After a press Qt sends the release here even from outside the bar, hence the test against
// rect(). pressed_ is cleared before clicked goes out, so a handler finds the state reset.
void StatusBarWidget::mouseReleaseEvent(QMouseEvent* event) {
    emit mouseReleased(event->position().toPoint());
    const bool click = pressed_ && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    pressed_ = false;
    if (click) emit clicked();
}

}  // namespace tessaline::gui
