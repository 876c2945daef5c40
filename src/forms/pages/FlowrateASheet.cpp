/*
 * Describes the flow rate page for analog-input models, with the unit choice in the first column
 * and interval, decimals and span in the second.
 */
#include "forms/pages/MainWindowPages.h"
#include "forms/pages/PageBuilders.h"

namespace tessaline::forms {

// Analog-input models: the span is the rate at full input.
std::vector<ControlDesc> describeFlowrateASheet() {
    const std::string sheet = "FlowrateASheet";
    PageDesc page{tabSheet(sheet, "Flow Rate")};
    addUnitBox(page, sheet, "FlowrateAUnitGroupBox", flowrateUnitButtons(), 11, at(0, 0, 4));
    // The flag is true here and false on the pulse page, so an index should not be assumed to mean
    // the same unit in both groups.
    page.push_back(
        internalUnitGroup("FlowrateAUnitGroup", sheet, flowrateUnitItems(true), at(5, 0)));
    page.push_back(
        radioGroup("FlowrateAIntervalGroup", sheet, " Interval ", intervalItems(), 4, at(0, 1)));
    page.push_back(radioGroup("FlowrateADecimalsGroup", sheet, " Decimals ", displayDecimalsItems(),
                              4, at(1, 1)));
    // Shares its item list with the K-factor decimals of the pulse pages; a change to that list
    // reaches this group too.
    page.push_back(radioGroup("FlowrateASpanDecimalsGroup", sheet, " Span Decimals ",
                              kFactorDecimalsItems(), 7, at(2, 1)));
    addValueBox(page, sheet,
                {.box = "FlowrateASpanBox",
                 .caption = " Span ",
                 .edit = "FlowrateASpanEdit",
                 .text = "1600",
                 .maxLength = 7,
                 .valueLabel = "FlowrateASpanValueLabel",
                 .valueText = "1600",
                 .unitLabel = "FlowrateASpanUnitLabel",
                 .unitText = "L / Sec"},
                at(3, 1));
    addNavigation(page, sheet, "FlowrateA", Navigation::PreviousAndNext, 4, 1);
    return page;
}

}  // namespace tessaline::forms
