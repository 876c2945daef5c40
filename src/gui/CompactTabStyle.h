#pragma once
// The application's style with narrower tabs, so that all the pages of a model fit side by
// side in the main window's width instead of scrolling.

#include <QProxyStyle>

namespace tessaline::gui {

class CompactTabStyle : public QProxyStyle {
public:
    CompactTabStyle();

    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
};

}  // namespace tessaline::gui
