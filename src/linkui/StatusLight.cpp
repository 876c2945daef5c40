/*
 * Chooses the colour of a status light from the state of a link, and works out what a view needs
 * to paint it. The colour comes first; from it follow either a fill colour for a drawn ellipse or
 * an index into an image list, with a rectangle for each. No state is kept between calls.
 */
#include "linkui/StatusLight.h"

namespace tessaline {

LightColour statusLightColour(bool hasThread, modbus::LinkState linkState,
                              modbus::LinkFailure lastResult) {
    if (!hasThread || linkState == modbus::LinkState::NotOpened) return LightColour::Black;
    if (linkState == modbus::LinkState::Sending || linkState == modbus::LinkState::Receiving)
        return LightColour::Yellow;
    return modbus::failureNumber(lastResult) > 0 ? LightColour::Red : LightColour::Lime;
}

forms::Colour toColour(LightColour light) {
    switch (light) {
        case LightColour::Black:
            return forms::Colour::rgb(0, 0, 0);
        case LightColour::Lime:
            return forms::Colour::rgb(0, 255, 0);
        case LightColour::Yellow:
            return forms::Colour::rgb(255, 255, 0);
        case LightColour::Red:
            return forms::Colour::rgb(255, 0, 0);
    }
    return forms::Colour::rgb(0, 0, 0);
}

int statusLightPicture(LightColour light, int imageCount) {
    // The enum order is the picture order: with three images Red (3) gives -1, while Yellow (2)
    // still has its picture.
    const int index = static_cast<int>(light);
    return index < imageCount ? index : -1;
}

LightRect statusLightEllipse(const LightRect& panel) {
    const int cx = (panel.left + panel.right) / 2;
    const int cy = (panel.top + panel.bottom) / 2;
    return {cx - 4, cy - 6, cx + 8, cy + 6};
}

// In a panel from 0 to 20 a picture 16 wide spans 2 to 18. One larger than the panel overhangs it.
LightRect statusLightPictureRect(const LightRect& panel, int pictureWidth, int pictureHeight) {
    const int left = panel.left + (panel.right - panel.left - pictureWidth) / 2;
    const int top = panel.top + (panel.bottom - panel.top - pictureHeight) / 2;
    return {left, top, left + pictureWidth, top + pictureHeight};
}

}  // namespace tessaline
