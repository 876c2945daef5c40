#pragma once
// The log window's window: centred on the screen, a roomy readout, results in a fixed-pitch
// font, closing through the model (which may keep the window open while it reads), and the
// chart of a readout's numeric columns.

#include "gui/FormWindow.h"

namespace tessaline::logreader {
class TLogdataForm;
struct LogChartData;
}  // namespace tessaline::logreader

namespace tessaline::gui {

class LogdataWindow : public FormWindow {
    Q_OBJECT
public:
    LogdataWindow(logreader::TLogdataForm& window, QWidget* mainWindow);

protected:
    void closeModel() override;
    void placeWindow() override;
    void formChanged(forms::Change change) override;

private:
    void showChart(const logreader::LogChartData& chart);

    logreader::TLogdataForm& log_;
};

}  // namespace tessaline::gui
