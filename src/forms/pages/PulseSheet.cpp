/*
 * Builds the page for the pulse output as a flat list of control descriptions. The tab sheet opens
 * the list, and the boxes, the radio group and the navigation follow with its name, which ties
 * them to it. The list is built anew at each call, so a caller may change what it gets.
 */
#include "forms/pages/MainWindowPages.h"
#include "forms/pages/PageBuilders.h"

namespace tessaline::forms {

// The scaled pulse output: one pulse of the given width per amount of total.
std::vector<ControlDesc> describePulseSheet() {
    const std::string sheet = "PulseSheet";
    PageDesc page{tabSheet(sheet, "Pulse Output")};
    addValueBox(page, sheet,
                {.box = "PulseWidthBox",
                 .caption = " Pulse Width ",
                 .edit = "PulseWidthEdit",
                 .text = "0",
                 .maxLength = 4,
                 .valueLabel = "PulseWidthValueLabel",
                 .valueText = "0.000"},
                at(0, 0));
    // Sits in the second column of the first row, beside the width box; the amount box opens the
    // second row.
    page.push_back(
        radioGroup("PulseDecimalsGroup", sheet, " Decimals ", displayDecimalsItems(), 4, at(0, 1)));
    addValueBox(page, sheet,
                {.box = "PulseAmountBox",
                 .caption = " Pulse Amount ",
                 .edit = "PulseAmountEdit",
                 .text = "1000",
                 .maxLength = 7,
                 .valueLabel = "PulseAmountValueLabel",
                 .valueText = "1000",
                 .unitLabel = "PulseAmountUnitLabel",
                 .unitText = "L / pulse"},
                at(1, 0));
    addNavigation(page, sheet, "Pulse", Navigation::PreviousAndNext, 2, 1);
    return page;
}

}  // namespace tessaline::forms
