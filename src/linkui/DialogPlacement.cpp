/*
 * Computes the horizontal place first, moving the active window only if the dialog hits the
 * screen's left edge, then the vertical one.
 */
#include "linkui/DialogPlacement.h"

#include <algorithm>

namespace tessaline {

DialogPlacement placeDialog(ScreenRect dialog, std::optional<ScreenRect> active,
                            ScreenRect mainWindow, ScreenRect screen) {
    const ScreenRect window = active.value_or(mainWindow);
    DialogPlacement placement;
    placement.dialog.x = window.left - dialog.width;
    if (placement.dialog.x < screen.left) {
        placement.dialog.x = screen.left;
        // Dialog 300 wide, window 600 wide at 100, screen 1024 from 0: 900 fits, so the window
        // moves to 300.
        if (active && dialog.width + window.width <= screen.width)
            placement.moveWindow = ScreenPoint{screen.left + dialog.width, window.top};
    }
    const int centred = window.top + (window.height - dialog.height) / 2;
    // Never above the screen's top, as std::clamp needs ordered bounds.
    const int lowest = screen.top + std::max(screen.height - dialog.height, 0);
    placement.dialog.y = std::clamp(centred, screen.top, lowest);
    return placement;
}

}  // namespace tessaline
