/*
 * Lists the controls of the total page for analog-input models in two columns: the units on the
 * left, and on the right the decimals, the span with its own decimals, and the multiply factor.
 */
#include "forms/pages/MainWindowPages.h"
#include "forms/pages/PageBuilders.h"

namespace tessaline::forms {

// Analog-input models integrate the rate: the span is the total per second at full input.
std::vector<ControlDesc> describeTotalASheet() {
    const std::string sheet = "TotalASheet";
    PageDesc page{tabSheet(sheet, "Total")};
    // Spans rows 0 to 3, the height of the four boxes in column 1, so the two columns end level.
    addUnitBox(page, sheet, "TotalAUnitGroupBox", totalUnitButtons(), 7, at(0, 0, 4));
    page.push_back(internalUnitGroup("TotalAUnitGroup", sheet, totalUnitItems(true), at(5, 0)));
    page.push_back(radioGroup("TotalADecimalsGroup", sheet, " Decimals ", displayDecimalsItems(), 4,
                              at(0, 1)));
    page.push_back(radioGroup("TotalASpanDecimalsGroup", sheet, " Span Decimals ",
                              kFactorDecimalsItems(), 7, at(1, 1)));
    // The edit and its value label both start at 1600; a change of one default needs the same
    // change in the other.
    addValueBox(page, sheet,
                {.box = "TotalASpanBox",
                 .caption = " Span ",
                 .edit = "TotalASpanEdit",
                 .text = "1600",
                 .maxLength = 7,
                 .valueLabel = "TotalASpanValueLabel",
                 .valueText = "1600",
                 .unitLabel = "TotalASpanUnitLabel",
                 .unitText = "L / sec"},
                at(2, 1));
    page.push_back(radioGroup("TotalAMultiplyGroup", sheet, " Multiply Factor ", multiplyItems(), 4,
                              at(3, 1)));
    addNavigation(page, sheet, "TotalA", Navigation::NextOnly, 4, 1);
    return page;
}

}  // namespace tessaline::forms
