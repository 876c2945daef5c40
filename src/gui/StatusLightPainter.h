#pragma once
// Paints the link's status light into the first panel of its status bar: the picture the
// link chooses (dark, green, yellow, red) centred in the panel, or, without pictures, a
// 12 x 12 ellipse in the light's colour.

#include <QPixmap>
#include <array>

class QPainter;
class QRect;

namespace tessaline {
class TModbus;
}

namespace tessaline::gui {

class StatusLightPainter {
public:
    static constexpr int kPictureCount = 4;

    StatusLightPainter();

    void paint(QPainter& painter, const QRect& panel, const TModbus& modbus) const;

private:
    std::array<QPixmap, kPictureCount> pictures_;
};

}  // namespace tessaline::gui
