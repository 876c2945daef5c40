/*
 * Describes the data logging page as a flat list, with the log interval on the left, the daily log
 * settings on the right and the device clock below. Each group box is pushed before the controls
 * that name it as parent. Places count within the parent's own grid, so (0, 0) recurs in the sheet
 * and in both boxes.
 */
#include "forms/pages/MainWindowPages.h"
#include "forms/pages/PageBuilders.h"

namespace tessaline::forms {

// Data logging: the interval log, up to two daily log times, and the device's clock. The
// clock's time follows the PC until "Reset time" lets a time be entered by hand.
std::vector<ControlDesc> describeLogParamSheet() {
    const std::string sheet = "LogParamSheet";
    PageDesc page{tabSheet(sheet, "Datalogging")};
    // Spans two rows so that the daily group and the daily times box can stack beside it in column
    // 1.
    page.push_back(radioGroup("DataLogIntervalGroup", sheet, " Log Interval ",
                              {"Disable", "1 min", "5 min", "10 min", "15 min", "30 min", "1 hr",
                               "2 hr", "4 hr", "6 hr", "8 hr"},
                              4, at(0, 0, 2)));
    page.push_back(radioGroup("DataLogDailyGroup", sheet, " Daily Log ",
                              {"Disable", "Single", "Dual"}, 3, at(0, 1)));

    const std::string times = "DataLogDailyTimesBox";
    page.push_back(groupBox(times, sheet, " Daily Log Times ", at(1, 1)));
    page.push_back(label("DataLogDaily1Caption", times, "Daily 1", at(0, 0)));
    page.push_back(timePicker("DataLogDaily1", times, "HH:mm", "00:00", at(0, 1)));
    page.push_back(label("DataLogDaily2Caption", times, "Daily 2", at(1, 0)));
    page.push_back(timePicker("DataLogDaily2", times, "HH:mm", "00:00", at(1, 1)));

    const std::string clock = "DataLogClockBox";
    page.push_back(groupBox(clock, sheet, " Device Clock ", at(2, 0, 1, 2)));
    page.push_back(label("pickTimeCaption", clock, "Time", at(0, 0)));
    // Starts disabled because the time follows the PC at first; the date picker below starts
    // without this wrapper.
    page.push_back(disabled(timePicker("pickTime", clock, "HH:mm:ss", "00:00:00", at(0, 1))));
    page.push_back(button("btnUpdateTime", clock, "Reset time", at(0, 2)));
    page.push_back(label("pickDateCaption", clock, "Date", at(1, 0)));
    page.push_back(datePicker("pickDate", clock, "yyyy-MM-dd", at(1, 1)));
    page.push_back(button("btnUpdateDate", clock, "Use current date", at(1, 2)));
    addNavigation(page, sheet, "LogParam", Navigation::PreviousAndNext, 3, 1);
    return page;
}

}  // namespace tessaline::forms
