#pragma once
// The "Find device" window: the assistant's controls from the model, a progress bar that
// follows its probes, and closing through the model (which cancels a search under way).

#include "gui/FormWindow.h"

class QProgressBar;

namespace tessaline::app {
class TFindDeviceForm;
}

namespace tessaline::gui {

class FindDeviceWindow : public FormWindow {
    Q_OBJECT
public:
    FindDeviceWindow(app::TFindDeviceForm& assistant, QWidget* mainWindow);
    ~FindDeviceWindow() override;

protected:
    void closeModel() override;

private:
    app::TFindDeviceForm& assistant_;
    QProgressBar* bar_;
};

}  // namespace tessaline::gui
