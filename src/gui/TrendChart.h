#pragma once
// The trend chart of the "Runtime Values" page: flow rate (left axis) and total (right
// axis) against time for the last hour of the monitor's samples, scrolling as samples
// arrive.

#include <QChartView>
#include <deque>

#include "app/TrendHistory.h"

class QDateTimeAxis;
class QLineSeries;
class QValueAxis;

namespace tessaline::gui {

class TrendChart : public QChartView {
public:
    explicit TrendChart(QWidget* parent = nullptr);

    // Shows these points instead of the ones shown so far.
    void reset(const std::deque<app::TrendPoint>& points);
    // Appends a point and drops those that have left the last hour.
    void add(const app::TrendPoint& point);
    // The captions of the two curves, with their units.
    void setNames(const QString& flowRate, const QString& total);

    int pointCount() const;

private:
    void rescale();

    QLineSeries* flowRate_;
    QLineSeries* total_;
    QDateTimeAxis* timeAxis_;
    QValueAxis* flowRateAxis_;
    QValueAxis* totalAxis_;
};

}  // namespace tessaline::gui
