#pragma once
// The "Commission devices" window: the batch's controls from the model, its table drawn
// as a table (a click on the address heading sorts by address, rows that need attention
// in red), and closing through the model (which stops a batch under way after its current
// device). Files are opened in the desktop's program for them; where there is none the
// model says where they are.

#include "gui/FormWindow.h"

class QTableView;

namespace tessaline::app {
class TCommissionForm;
}

namespace tessaline::gui {

class CommissionTableModel;

class CommissionWindow : public FormWindow {
    Q_OBJECT
public:
    CommissionWindow(app::TCommissionForm& batch, QWidget* mainWindow);
    ~CommissionWindow() override;

protected:
    void closeModel() override;

private:
    app::TCommissionForm& batch_;
    CommissionTableModel* table_;
    QTableView* view_;
};

}  // namespace tessaline::gui
