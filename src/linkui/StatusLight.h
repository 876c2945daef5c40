#pragma once
// The status light in the first panel of the link's status bar: dark while no port is
// open, yellow while a request is sent or a reply awaited, then green or red by the last
// result until the next transaction. Pure, so that the view only paints what it is told.

#include "forms/Colour.h"
#include "link/LinkState.h"

namespace tessaline {

enum class LightColour { Black, Lime, Yellow, Red };

// `hasThread` false: no link at all (dark).
LightColour statusLightColour(bool hasThread, modbus::LinkState linkState,
                              modbus::LinkFailure lastResult);
forms::Colour toColour(LightColour light);

// The picture of an image list for the light (dark, green, yellow, red in this order); -1
// when the list holds too few pictures, in which case nothing is drawn.
int statusLightPicture(LightColour light, int imageCount);

struct LightRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    friend bool operator==(const LightRect&, const LightRect&) = default;
};

// Without an image list the light is a 12 x 12 ellipse around the panel's centre.
LightRect statusLightEllipse(const LightRect& panel);
// Where a picture of the given size goes, centred in the panel.
LightRect statusLightPictureRect(const LightRect& panel, int pictureWidth, int pictureHeight);

}  // namespace tessaline
