/*
 * Describes the page of device readings and monitor controls, and holds the intervals the monitor
 * offers. monitorIntervals is the one source for these: monitorIntervalItems walks it to make the
 * captions, so an entry's index in the combo box is also its index in the list of durations.
 */
#include "forms/pages/FrameBuilders.h"
#include "forms/pages/MainWindowPages.h"
#include "forms/pages/PageBuilders.h"

namespace tessaline::forms {

const std::vector<std::chrono::milliseconds>& monitorIntervals() {
    using std::chrono::milliseconds;
    // Built at the first call and kept until the program ends, so the reference stays valid.
    // Reordering or inserting an interval shifts the entries of the combo box, so check
    // kDefaultMonitorInterval along with it.
    static const std::vector<milliseconds> intervals = {milliseconds(500), milliseconds(1000),
                                                        milliseconds(2000), milliseconds(5000),
                                                        milliseconds(10000)};
    return intervals;
}

namespace {

// "0.5 s", "1 s", ...
std::vector<std::string> monitorIntervalItems() {
    std::vector<std::string> items;
    for (const std::chrono::milliseconds interval : monitorIntervals()) {
        const auto ms = interval.count();
        // 500 ms is no whole second and gives "0." and 500 / 100 = 5, so "0.5 s"; 2000 ms gives "2
        // s". The form with "0." fits only intervals below one second in steps of 100 ms.
        items.push_back(ms % 1000 == 0 ? std::to_string(ms / 1000) + " s"
                                       : "0." + std::to_string(ms / 100) + " s");
    }
    return items;
}

}  // namespace

// The operator values as the device shows them, read on demand, and clearing the
// resettable total. Unit labels follow the Total and Flow Rate pages. Below them the
// monitor reads the values again and again, draws them in the trend chart and can record
// them to a file.
std::vector<ControlDesc> describeRuntimeSheet() {
    const std::string sheet = "RuntimeSheet";
    PageDesc page{tabSheet(sheet, "Runtime Values")};
    page.push_back(label("RuntimeFlowrateCaption", sheet, "Flow rate =", at(0, 0)));
    page.push_back(label("FlowrateValueLabel", sheet, "0", at(0, 1)));
    page.push_back(label("FlowrateUnitLabel", sheet, "", at(0, 2)));
    page.push_back(label("FlowIntLabel", sheet, "/ Sec", at(0, 3)));
    page.push_back(label("RuntimeTotalCaption", sheet, "Total =", at(1, 0)));
    page.push_back(label("TotalValueLabel", sheet, "0", at(1, 1)));
    page.push_back(label("TotalUnitLabel", sheet, "", at(1, 2)));
    page.push_back(label("RuntimeAccTotalCaption", sheet, "Acc. Total =", at(2, 0)));
    page.push_back(label("AccTotalValueLabel", sheet, "0", at(2, 1)));
    page.push_back(label("AccTotalUnitLabel", sheet, "", at(2, 2)));
    page.push_back(label("RuntimeBatteryCaption", sheet, "Battery status =", at(3, 0)));
    // Spans columns 1 to 3, as a status has no unit label and its text is longer than a number.
    page.push_back(label("lblBatteryStatus", sheet, "0 - Not determined", at(3, 1, 1, 3)));
    page.push_back(label("RuntimeErrorCaption", sheet, "Error status =", at(4, 0)));
    page.push_back(label("lblErrorStatus", sheet, "0 - Not determined", at(4, 1, 1, 3)));
    page.push_back(button("RefeshButton", sheet, "Refresh", at(5, 0)));
    page.push_back(button("ClearTotalButton", sheet, "Clear Total", at(5, 1)));
    // The three monitor controls start disabled, so the user cannot start or set up monitoring
    // until they are enabled.
    page.push_back(disabled(checkBox("MonitorCheck", sheet, "Monitor", at(6, 0))));
    page.push_back(disabled(comboBox("MonitorIntervalBox", sheet, monitorIntervalItems(),
                                     kDefaultMonitorInterval, at(6, 1))));
    page.push_back(disabled(checkBox("MonitorRecordCheck", sheet, "Record\u2026", at(6, 2))));
    page.push_back(panel("TrendChartPanel", sheet, at(7, 0, 1, 4)));
    return page;
}

}  // namespace tessaline::forms
