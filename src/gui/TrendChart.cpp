/*
 * Plots two curves against one time axis, each with a value axis of its own. The line series are
 * the only store of the points: reset() replaces them, add() appends and trims, and both finish
 * with rescale(), which derives all three ranges from what is held. Both series must hold the same
 * samples in the same order, because the number of outdated points is found in one and removed
 * from both.
 */
#include "gui/TrendChart.h"

#include <QDateTime>
#include <QDateTimeAxis>
#include <QLineSeries>
#include <QValueAxis>
#include <algorithm>

namespace tessaline::gui {

namespace {

// The time axis spans at least this, so that the first samples do not fill the width.
constexpr qint64 kMinimumSpanMs = 60 * 1000;
constexpr qint64 kHistorySpanMs =
    std::chrono::duration_cast<std::chrono::milliseconds>(app::TrendHistory::kSpan).count();

// The time axis takes its x values as milliseconds since the epoch, and a double holds present-day
// values of that size exactly.
qreal msSinceEpoch(std::chrono::system_clock::time_point time) {
    return static_cast<qreal>(
        std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch()).count());
}

// Zero is kept in range so that curves are read against a baseline: values from 3 to 8 give 0 to 8
// before rounding to nice numbers. If all values are 0, the range would be empty, so it becomes 0
// to 1; if all are -5, it becomes -5 to -4.
void fitValues(QValueAxis& axis, const QList<QPointF>& points) {
    if (points.isEmpty()) {
        axis.setRange(0, 1);
        return;
    }
    const auto [low, high] =
        std::minmax_element(points.begin(), points.end(),
                            [](const QPointF& a, const QPointF& b) { return a.y() < b.y(); });
    qreal min = std::min<qreal>(low->y(), 0);
    qreal max = high->y();
    if (max <= min) max = min + 1;
    axis.setRange(min, max);
    axis.applyNiceNumbers();
}

}  // namespace

TrendChart::TrendChart(QWidget* parent)
    : QChartView(parent),
      flowRate_(new QLineSeries),
      total_(new QLineSeries),
      timeAxis_(new QDateTimeAxis),
      flowRateAxis_(new QValueAxis),
      totalAxis_(new QValueAxis) {
    auto* chart = new QChart;
    chart->setMargins(QMargins(2, 2, 2, 2));
    chart->legend()->setAlignment(Qt::AlignTop);
    // The chart takes ownership of the series and axes added to it, so they need no parent of
    // their own.
    chart->addSeries(flowRate_);
    chart->addSeries(total_);
    timeAxis_->setFormat("HH:mm:ss");
    timeAxis_->setTickCount(7);
    flowRateAxis_->setLabelFormat("%g");
    totalAxis_->setLabelFormat("%g");
    chart->addAxis(timeAxis_, Qt::AlignBottom);
    chart->addAxis(flowRateAxis_, Qt::AlignLeft);
    chart->addAxis(totalAxis_, Qt::AlignRight);
    // A series can be attached only to an axis that is already in the same chart, so these calls
    // follow the additions above.
    flowRate_->attachAxis(timeAxis_);
    flowRate_->attachAxis(flowRateAxis_);
    total_->attachAxis(timeAxis_);
    total_->attachAxis(totalAxis_);
    // The chart's theme picks the curve colours when the series are added, so the pens are read
    // only now to match each axis line to its curve.
    flowRateAxis_->setLinePenColor(flowRate_->pen().color());
    totalAxis_->setLinePenColor(total_->pen().color());
    setNames("Flow rate", "Total");
    setChart(chart);
    setRenderHint(QPainter::Antialiasing);
    rescale();
}

void TrendChart::setNames(const QString& flowRate, const QString& total) {
    flowRate_->setName(flowRate);
    total_->setName(total);
}

void TrendChart::reset(const std::deque<app::TrendPoint>& points) {
    QList<QPointF> flow;
    QList<QPointF> total;
    for (const app::TrendPoint& p : points) {
        flow.append({msSinceEpoch(p.time), p.flowRate});
        total.append({msSinceEpoch(p.time), p.total});
    }
    flowRate_->replace(flow);
    total_->replace(total);
    rescale();
}

void TrendChart::add(const app::TrendPoint& point) {
    const qreal x = msSinceEpoch(point.time);
    flowRate_->append(x, point.flowRate);
    total_->append(x, point.total);
    const QList<QPointF> shown = flowRate_->points();
    // Age is measured from the new point, not from the clock, and a point exactly one span old
    // stays. The search stops at the first point young enough, so it relies on points arriving in
    // time order.
    const auto old = std::find_if(shown.begin(), shown.end(), [x](const QPointF& p) {
        return p.x() >= x - static_cast<qreal>(kHistorySpanMs);
    });
    if (const auto gone = static_cast<int>(old - shown.begin()); gone > 0) {
        flowRate_->removePoints(0, gone);
        total_->removePoints(0, gone);
    }
    rescale();
}

int TrendChart::pointCount() const { return static_cast<int>(flowRate_->count()); }

// The axis ends at the newest sample, or at the present time if there is none. Samples at 100,000
// and 130,000 ms give a start of min(100,000, 70,000) = 70,000, so a short history sits at the
// right; once it exceeds a minute, the oldest sample sets the start.
void TrendChart::rescale() {
    const QList<QPointF> flow = flowRate_->points();
    qint64 last = QDateTime::currentMSecsSinceEpoch();
    qint64 first = last - kMinimumSpanMs;
    if (!flow.isEmpty()) {
        last = static_cast<qint64>(flow.last().x());
        first = std::min(static_cast<qint64>(flow.first().x()), last - kMinimumSpanMs);
    }
    timeAxis_->setRange(QDateTime::fromMSecsSinceEpoch(first),
                        QDateTime::fromMSecsSinceEpoch(last));
    fitValues(*flowRateAxis_, flow);
    fitValues(*totalAxis_, total_->points());
}

}  // namespace tessaline::gui
