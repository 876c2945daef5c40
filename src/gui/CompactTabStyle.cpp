#include "gui/CompactTabStyle.h"

namespace tessaline::gui {

namespace {

constexpr int kTabHorizontalSpace = 8;  // room left and right of a tab's caption, together

}  // namespace

CompactTabStyle::CompactTabStyle() : QProxyStyle(nullptr) {}

int CompactTabStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                                 const QWidget* widget) const {
    if (metric == PM_TabBarTabHSpace) return kTabHorizontalSpace;
    return QProxyStyle::pixelMetric(metric, option, widget);
}

}  // namespace tessaline::gui
