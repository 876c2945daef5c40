/*
 * Draws the four lamp pictures once, at construction, and afterwards paints either one of them or
 * a plain ellipse into a panel. The model supplies the picture index and the light's colour, while
 * shared geometry helpers choose the position, so rectangles are converted to the helpers'
 * edge-based form and back. The array order laid down in the constructor is what gives a picture
 * index its colour.
 */
#include "gui/StatusLightPainter.h"

#include <QPainter>
#include <QRadialGradient>

#include "gui/QtConvert.h"
#include "linkui/StatusLight.h"
#include "linkui/TModbus.h"

namespace tessaline::gui {

namespace {

constexpr int kPictureSize = 16;

// A round lamp with a highlight, as the four pictures of the light.
QPixmap lamp(QColor colour) {
    QPixmap picture(kPictureSize, kPictureSize);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    QRadialGradient shine(QPointF(6, 5), 9);
    shine.setColorAt(0, colour.lighter(170));
    shine.setColorAt(1, colour.darker(115));
    p.setPen(QPen(QColor(0x30, 0x30, 0x30), 1));
    p.setBrush(shine);
    p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
    return picture;
}

QRect toQRect(const LightRect& r) { return {r.left, r.top, r.right - r.left, r.bottom - r.top}; }

// QRect::right() is left + width - 1, so one is added to get an exclusive edge: a panel at x 10
// that is 20 wide has right() 29 and becomes right 30, from which toQRect() gets the width 20
// again.
LightRect toLightRect(const QRect& r) { return {r.left(), r.top(), r.right() + 1, r.bottom() + 1}; }

QColor colourOf(LightColour light) { return toQColor(toColour(light), QPalette()); }

}  // namespace

StatusLightPainter::StatusLightPainter() {
    const LightColour order[kPictureCount] = {LightColour::Black, LightColour::Lime,
                                              LightColour::Yellow, LightColour::Red};
    for (int i = 0; i < kPictureCount; ++i) {
        QColor colour = colourOf(order[i]);
        // lighter() scales a colour's brightness, and pure black stays black however much it is
        // scaled, so the dark lamp starts from grey to keep a visible highlight.
        if (order[i] == LightColour::Black) colour = QColor(0x40, 0x40, 0x40);
        pictures_[static_cast<std::size_t>(i)] = lamp(colour);
    }
}

void StatusLightPainter::paint(QPainter& painter, const QRect& panel, const TModbus& modbus) const {
    const int picture = modbus.LightPicture();
    if (picture >= 0 && picture < kPictureCount) {
        const QPixmap& shown = pictures_[static_cast<std::size_t>(picture)];
        const LightRect at =
            statusLightPictureRect(toLightRect(panel), shown.width(), shown.height());
        painter.drawPixmap(at.left, at.top, shown);
        return;
    }
    if (modbus.ImageCount() > 0) return;  // a list with too few pictures shows nothing
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colourOf(modbus.Light()));
    painter.drawEllipse(toQRect(statusLightEllipse(toLightRect(panel))));
}

}  // namespace tessaline::gui
