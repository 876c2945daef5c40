#include "forms/pages/MainWindowPages.h"
#include "forms/pages/PageBuilders.h"

namespace tessaline::forms {

// The operator values as the device shows them, read on demand, and clearing the
// resettable total. Unit labels follow the Total and Flow Rate pages.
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
    page.push_back(label("lblBatteryStatus", sheet, "0 - Not determined", at(3, 1, 1, 3)));
    page.push_back(label("RuntimeErrorCaption", sheet, "Error status =", at(4, 0)));
    page.push_back(label("lblErrorStatus", sheet, "0 - Not determined", at(4, 1, 1, 3)));
    page.push_back(button("RefeshButton", sheet, "Refresh", at(5, 0)));
    page.push_back(button("ClearTotalButton", sheet, "Clear Total", at(5, 1)));
    return page;
}

}  // namespace tessaline::forms
