/*
 * Describes the display page: radio groups for function, bargraph, refresh and brightness, and a
 * value box for the bargraph's span, returned as one flat list headed by the tab sheet.
 */
#include "forms/pages/MainWindowPages.h"
#include "forms/pages/PageBuilders.h"

namespace tessaline::forms {

std::vector<ControlDesc> describeDisplaySheet() {
    const std::string sheet = "DisplaySheet";
    PageDesc page{tabSheet(sheet, "Display")};
    // Item order fixes the stored index: Total is 0, Rate is 1.
    page.push_back(
        radioGroup("DisplayFunctionGroup", sheet, " Function ", {"Total", "Rate"}, 2, at(0, 0)));
    page.push_back(
        radioGroup("DisplayBargraphGroup", sheet, " Bargraph ", enableItems(), 2, at(0, 1)));
    // How often the battery-powered display is refreshed.
    page.push_back(radioGroup("PowermanagementLCDNewGroup", sheet, " LCD Refresh ",
                              {"Fast", "1 second", "3 seconds", "15 seconds", "30 seconds", "Off"},
                              3, at(1, 0)));
    // The bargraph shows the rate as a share of this span.
    addValueBox(page, sheet,
                {.box = "DisplayBargraphBox",
                 .caption = " Rate Span ",
                 .edit = "DisplayBargraphEdit",
                 .text = "0",
                 .maxLength = 7,
                 .valueLabel = "Label41",
                 .valueText = "0",
                 .unitLabel = "DisplayBargraphUnitLabel",
                 .unitText = "L / Min"},
                at(1, 1));
    // The index times 20 is the percentage, so index 3 means 60% and 0 means off; an item inserted
    // in between would break that.
    page.push_back(radioGroup("DisplayBrightnessGroup", sheet, " Brightness ",
                              {"Off", "20%", "40%", "60%", "80%", "100%"}, 3, at(2, 0)));
    // Takes the row after brightness, in the second column.
    addNavigation(page, sheet, "Display", Navigation::PreviousAndNext, 3, 1);
    return page;
}

}  // namespace tessaline::forms
