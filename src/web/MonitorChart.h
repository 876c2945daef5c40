#pragma once
// The runtime monitor's trend chart for the page: its two series' names (with the units the
// "Runtime Values" page shows) and the latest points, on the board under "chart". The page
// draws it; the window's chart keeps the whole hour, the page the latest kPoints points.

#include <cstddef>
#include <string>

namespace tessaline::app {
class RuntimeMonitor;
}
namespace tessaline::forms {
class TDorvelForm;
}

namespace tessaline::web {

class StateBoard;

class MonitorChart {
public:
    static constexpr std::size_t kPoints = 600;

    MonitorChart(app::RuntimeMonitor& monitor, forms::TDorvelForm& form, StateBoard& board);
    ~MonitorChart();
    MonitorChart(const MonitorChart&) = delete;
    MonitorChart& operator=(const MonitorChart&) = delete;

    void publish();

private:
    app::RuntimeMonitor& monitor_;
    forms::TDorvelForm& form_;
    StateBoard& board_;
};

}  // namespace tessaline::web
