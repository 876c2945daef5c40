/*
 * Paints a 180 x 100 picture from back to front: housing, display, digits, flow line. Positions
 * derive from face, which is centred in the widget, so a larger widget adds empty space around the
 * picture rather than enlarging it.
 */
#include "gui/LogoPicture.h"

#include <QPainter>
#include <QPainterPath>

namespace tessaline::gui {

LogoPicture::LogoPicture(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void LogoPicture::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF face =
        QRectF(0, 0, 180, 100).translated((width() - 180) / 2.0, (height() - 100) / 2.0);

    // The housing and its display window.
    p.setPen(QPen(QColor(0xC8, 0xD2, 0xE6), 2));
    p.setBrush(QColor(0x1C, 0x2A, 0x6E));
    p.drawRoundedRect(face, 14, 14);
    // The insets leave a display of 144 x 38, and so digits 26 pixels high (38 * 0.7, cut to a
    // whole number).
    const QRectF display = face.adjusted(18, 16, -18, -46);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xB9, 0xE0, 0xA5));
    p.drawRoundedRect(display, 4, 4);
    QFont digits = font();
    digits.setFamily(QStringLiteral("Monospace"));
    digits.setBold(true);
    digits.setPixelSize(static_cast<int>(display.height() * 0.7));
    p.setFont(digits);
    p.setPen(QColor(0x12, 0x2A, 0x12));
    p.drawText(display.adjusted(6, 0, -6, 0), Qt::AlignRight | Qt::AlignVCenter,
               QStringLiteral("1234.56"));

    // A flow line beneath the display.
    QPainterPath flow;
    const qreal y = face.bottom() - 22;
    flow.moveTo(face.left() + 18, y);
    // Four waves of 36 span the display's width of 144; each begins where the last one ended.
    for (int i = 0; i < 4; ++i) {
        const qreal x = face.left() + 18 + i * 36;
        flow.cubicTo(x + 9, y - 9, x + 27, y + 9, x + 36, y);
    }
    p.setPen(QPen(QColor(0x6F, 0xC3, 0xFF), 3, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(flow);
}

}  // namespace tessaline::gui
