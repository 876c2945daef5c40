#pragma once
// A chart of a log readout's numeric columns over the records' date and time, or over the
// record numbers; a check box per column chooses what is plotted.

#include <QDialog>
#include <QString>
#include <vector>

class QChart;
class QLineSeries;

namespace tessaline::logreader {
struct LogChartData;
}

namespace tessaline::gui {

class LogChartDialog : public QDialog {
    Q_OBJECT
public:
    LogChartDialog(const logreader::LogChartData& data, const QString& title, QWidget* parent);

    // The plotted columns, for tests.
    QStringList plottedColumns() const;

private:
    void rescale();

    QChart* chart_;
    std::vector<QLineSeries*> series_;
};

}  // namespace tessaline::gui
