#pragma once
// The main window: a fixed 782 x 563 client area titled "Tessaline" with the tool bar,
// the device and status line with its "About..." panel, the pages, and the link's status
// bar with its coloured light at the bottom. Everything it shows comes from the
// application's model; closing it stores the link settings.

#include <QMenu>
#include <QWidget>
#include <memory>

#include "gui/FormBinder.h"
#include "gui/StatusLightPainter.h"

namespace tessaline::app {
class MainWindowModel;
}

namespace tessaline::gui {

class StatusBarWidget;
class TrendChart;

class MainWindow : public QWidget {
public:
    explicit MainWindow(app::MainWindowModel& model);
    ~MainWindow() override;

    FormBinder& binder() const { return *binder_; }
    // Stops watching the model (before the model is destroyed).
    void release();
    // The runtime monitor's trend chart.
    TrendChart* trendChart() const { return trend_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void styleFrame();
    void wireStatusLine(StatusBarWidget& bar);
    void wireLinkBar(StatusBarWidget& bar);
    QMenu* linkMenu(QWidget* owner);
    void maskSecrets();
    void installTrendChart();

    app::MainWindowModel& model_;
    QWidget* content_;
    std::unique_ptr<FormBinder> binder_;
    StatusLightPainter light_;
    TrendChart* trend_ = nullptr;
};

}  // namespace tessaline::gui
