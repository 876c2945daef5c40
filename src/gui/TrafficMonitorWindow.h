#pragma once
// The traffic monitor's window: its tool row from the model, and a resizable table of the
// rows that follows the newest one while it is scrolled to the end. Closing the window
// closes the monitor, which stops listening to the link.

#include "gui/FormWindow.h"

class QTableView;

namespace tessaline::app {
class TTrafficMonitorForm;
}

namespace tessaline::gui {

class TrafficTable;

class TrafficMonitorWindow : public FormWindow {
    Q_OBJECT
public:
    TrafficMonitorWindow(app::TTrafficMonitorForm& monitor, QWidget* mainWindow);
    ~TrafficMonitorWindow() override;

protected:
    void closeModel() override;

private:
    app::TTrafficMonitorForm& monitor_;
    TrafficTable* table_;
    QTableView* view_;
};

}  // namespace tessaline::gui
