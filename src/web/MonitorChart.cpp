/*
 * Sends the trend chart to the page as one board entry, rebuilt in full from the monitor's history
 * each time. The constructor hooks the monitor's two callbacks and publishes once, so the entry
 * exists before the next sample; the destructor unhooks them. Monitor, form and board are held by
 * reference and must outlive the chart.
 */
#include "web/MonitorChart.h"

#include "app/RuntimeMonitor.h"
#include "forms/Label.h"
#include "forms/TDorvelForm.h"
#include "web/JsonText.h"
#include "web/StateBoard.h"

namespace tessaline::web {

MonitorChart::MonitorChart(app::RuntimeMonitor& monitor, forms::TDorvelForm& form,
                           StateBoard& board)
    : monitor_(monitor), form_(form), board_(board) {
    monitor_.OnSample = [this](const app::MonitorSample& sample) {
        if (sample.read) publish();
    };
    monitor_.OnHistoryCleared = [this] { publish(); };
    publish();
}

MonitorChart::~MonitorChart() {
    // The callbacks hold `this`, so they must not stay behind in the monitor.
    monitor_.OnSample = nullptr;
    monitor_.OnHistoryCleared = nullptr;
}

void MonitorChart::publish() {
    const auto& points = monitor_.history().points();
    // The sizes are unsigned, so they are compared before subtracting: 250 points start at 0, 1000
    // points at 400.
    const std::size_t first = points.size() > kPoints ? points.size() - kPoints : 0;
    std::vector<std::string> list;
    for (std::size_t i = first; i < points.size(); ++i) {
        const auto ms =
            std::chrono::duration_cast<std::chrono::milliseconds>(points[i].time.time_since_epoch())
                .count();
        list.push_back("[" + std::to_string(ms) + "," + jsonNumber(points[i].flowRate) + "," +
                       jsonNumber(points[i].total) + "]");
    }
    const std::string flowUnit =
        form_.label("FlowrateUnitLabel").caption() + " " + form_.label("FlowIntLabel").caption();
    board_.put("chart",
               JsonObject()
                   .add("flowName", "Flow rate (" + flowUnit + ")")
                   .add("totalName", "Total (" + form_.label("TotalUnitLabel").caption() + ")")
                   .addRaw("points", jsonArray(list))
                   .text());
}

}  // namespace tessaline::web
