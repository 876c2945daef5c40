/*
 * Hit test for the last status panel, which is taken to reach from the end of the earlier panels
 * to the bar's right edge.
 */
#include "app/AboutPanel.h"

namespace tessaline::app {

int aboutPanelLeft(const forms::StatusBar& bar) {
    int left = 0;
    // Stops before the last panel; with one panel or none the edge is 0.
    for (int i = 0; i + 1 < bar.panelCount(); ++i)
        left += bar.panels()[static_cast<std::size_t>(i)].width;
    return left;
}

bool isOverAboutPanel(const forms::StatusBar& bar, int x, int y, int width, int height) {
    return x >= aboutPanelLeft(bar) && x < width && y >= 0 && y < height;
}

}  // namespace tessaline::app
