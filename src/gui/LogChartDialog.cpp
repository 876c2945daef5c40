/*
 * Turns a table of columns into a chart with one line and one check box per column, all sharing
 * one x axis and one y axis. The constructor makes the axes first, then the series attached to
 * them, then the layout with the boxes above the view. A toggled box shows or hides its line and
 * calls rescale(), which refits the y axis; the x range is set once.
 */
#include "gui/LogChartDialog.h"

#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QDateTime>
#include <QDateTimeAxis>
#include <QHBoxLayout>
#include <QLineSeries>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>
#include <limits>

#include "gui/QtConvert.h"
#include "logreader/LogChart.h"

namespace tessaline::gui {

namespace {

QAbstractAxis* makeXAxis(const logreader::LogChartData& data) {
    if (data.timeAxis) {
        auto* axis = new QDateTimeAxis;
        axis->setFormat("yyyy-MM-dd HH:mm");
        axis->setTitleText("Date and time");
        return axis;
    }
    auto* axis = new QValueAxis;
    axis->setLabelFormat("%d");
    axis->setTitleText("Record");
    return axis;
}

// The device's clock has no time zone: its readings show as they are, in local time.
double shownTime(double deviceMs) {
    // The count is read as UTC only to get the clock's digits back, which are then taken as local
    // time. At UTC+2 a reading of 12:00 becomes the instant 10:00 UTC, which a local-time axis
    // labels 12:00 again.
    const QDateTime reading =
        QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(deviceMs), Qt::UTC);
    return static_cast<double>(
        QDateTime(reading.date(), reading.time(), Qt::LocalTime).toMSecsSinceEpoch());
}

}  // namespace

LogChartDialog::LogChartDialog(const logreader::LogChartData& data, const QString& title,
                               QWidget* parent)
    : QDialog(parent), chart_(new QChart) {
    setWindowTitle(title + " - Chart");
    QAbstractAxis* xAxis = makeXAxis(data);
    auto* yAxis = new QValueAxis;
    yAxis->setLabelFormat("%g");
    chart_->addAxis(xAxis, Qt::AlignBottom);
    chart_->addAxis(yAxis, Qt::AlignLeft);

    std::vector<double> x = data.x;
    if (data.timeAxis) std::transform(x.begin(), x.end(), x.begin(), shownTime);

    auto* choices = new QHBoxLayout;
    for (const logreader::ChartSeries& column : data.series) {
        auto* series = new QLineSeries;
        series->setName(toQt(column.name));
        QList<QPointF> points;
        points.reserve(static_cast<qsizetype>(column.values.size()));
        // Columns share x by index, so x needs at least as many entries as the longest column.
        for (std::size_t i = 0; i < column.values.size(); ++i)
            points.append(QPointF(x[i], column.values[i]));
        series->replace(points);
        chart_->addSeries(series);
        // An axis can be attached only after both it and the series belong to the chart.
        series->attachAxis(xAxis);
        series->attachAxis(yAxis);
        series_.push_back(series);

        auto* choice = new QCheckBox(toQt(column.name));
        choice->setChecked(true);
        // Connected after the box is ticked, so the initial tick does not trigger a rescale for
        // each column.
        connect(choice, &QCheckBox::toggled, this, [this, series](bool on) {
            series->setVisible(on);
            rescale();
        });
        choices->addWidget(choice);
    }
    choices->addStretch();
    if (!x.empty()) {
        // The ends are searched for, so the x values need not be sorted. With no records the axis
        // keeps its default range.
        auto [low, high] = std::minmax_element(x.begin(), x.end());
        if (data.timeAxis)
            xAxis->setRange(QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(*low)),
                            QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(*high)));
        else
            xAxis->setRange(*low, *high);
    }
    rescale();

    auto* view = new QChartView(chart_);
    view->setRenderHint(QPainter::Antialiasing);
    view->setMinimumSize(800, 480);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(choices);
    layout->addWidget(view);
}

void LogChartDialog::rescale() {
    // The limits start crossed, and stay so only if no visible series has a point; the axis then
    // keeps its last range.
    double low = std::numeric_limits<double>::max();
    double high = std::numeric_limits<double>::lowest();
    for (QLineSeries* series : series_) {
        if (!series->isVisible()) continue;
        for (const QPointF& p : series->points()) {
            low = std::min(low, p.y());
            high = std::max(high, p.y());
        }
    }
    if (low > high) return;
    // A flat line needs a range of some height: a constant 5 gives 5 to 6, and 4.95 to 6.05 with
    // the margin, before rounding.
    if (low == high) high = low + 1;
    // Round ticks (0, 0.5, 1 rather than 0.666667), a little beyond the values.
    const double margin = (high - low) * 0.05;
    auto* axis = qobject_cast<QValueAxis*>(chart_->axes(Qt::Vertical).front());
    axis->setRange(low - margin, high + margin);
    axis->applyNiceNumbers();
}

QStringList LogChartDialog::plottedColumns() const {
    QStringList names;
    for (QLineSeries* series : series_)
        if (series->isVisible()) names << series->name();
    return names;
}

}  // namespace tessaline::gui
