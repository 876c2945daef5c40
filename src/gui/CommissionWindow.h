#pragma once
// The "Commission devices" window: the batch's controls from the model, a table wide
// enough for a device per line, and closing through the model (which stops a batch under
// way after its current device).

#include "gui/FormWindow.h"

namespace tessaline::app {
class TCommissionForm;
}

namespace tessaline::gui {

class CommissionWindow : public FormWindow {
    Q_OBJECT
public:
    CommissionWindow(app::TCommissionForm& batch, QWidget* mainWindow);
    ~CommissionWindow() override;

protected:
    void closeModel() override;

private:
    app::TCommissionForm& batch_;
};

}  // namespace tessaline::gui
