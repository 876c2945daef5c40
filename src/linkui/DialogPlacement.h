#pragma once
// Where the port setup dialog appears: to the left of the window it was opened from, so
// that both stay visible. Pure: window rectangles in, the dialog's position (and, when the
// window has to make room, the window's new position) out. The view measures and moves.

#include <optional>

namespace tessaline {

struct ScreenRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    friend bool operator==(const ScreenRect&, const ScreenRect&) = default;
};

struct ScreenPoint {
    int x = 0;
    int y = 0;

    friend bool operator==(const ScreenPoint&, const ScreenPoint&) = default;
};

struct DialogPlacement {
    ScreenPoint dialog;                     // the dialog's top-left corner
    std::optional<ScreenPoint> moveWindow;  // where the active window goes, if it moves
};

// `active` is the active window (none: the dialog is placed beside `mainWindow`, which is
// never moved); `screen` is the usable area of the screen. The dialog's right edge meets
// the window's left edge; where the screen has no room for that, the dialog sits at the
// screen's left edge and the active window moves right to start where the dialog ends,
// when both fit side by side. Vertically the dialog is centred on the window, kept on the
// screen so that its title bar can always be reached.
DialogPlacement placeDialog(ScreenRect dialog, std::optional<ScreenRect> active,
                            ScreenRect mainWindow, ScreenRect screen);

}  // namespace tessaline
