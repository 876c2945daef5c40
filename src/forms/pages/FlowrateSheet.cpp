/*
 * Describes the flow rate page for pulse-input models. The unit choice fills the first column,
 * while the settings that turn pulses into a rate run down the second, and navigation closes the
 * list.
 */
#include "forms/pages/MainWindowPages.h"
#include "forms/pages/PageBuilders.h"

namespace tessaline::forms {

// Pulse-input models: the rate comes from the pulse frequency through a K-factor, averaged
// over a number of pulses and dropped to zero after the cut-off time.
std::vector<ControlDesc> describeFlowrateSheet() {
    const std::string sheet = "FlowrateSheet";
    PageDesc page{tabSheet(sheet, "Flow Rate")};
    // The span of 6 matches the six boxes at (0, 1) to (5, 1); a seventh would call for a larger
    // span.
    addUnitBox(page, sheet, "FlowrateUnitGroupBox", flowrateUnitButtons(), 11, at(0, 0, 6));
    page.push_back(
        internalUnitGroup("FlowrateUnitGroup", sheet, flowrateUnitItems(false), at(7, 0)));
    page.push_back(
        radioGroup("FlowrateIntervalGroup", sheet, " Interval ", intervalItems(), 4, at(0, 1)));
    page.push_back(radioGroup("FlowrateDecimalsGroup", sheet, " Decimals ", displayDecimalsItems(),
                              4, at(1, 1)));
    page.push_back(radioGroup("FlowrateKFactorDecimalsGroup", sheet, " K-Factor Decimals ",
                              kFactorDecimalsItems(), 7, at(2, 1)));
    // The decimals chosen in the group above concern this factor, not the displayed rate, which
    // has its own decimals group.
    addValueBox(page, sheet,
                {.box = "FlowrateKFactorBox",
                 .caption = " K-Factor ",
                 .edit = "FlowrateKFactorEdit",
                 .text = "1",
                 .maxLength = 7,
                 .valueLabel = "FlowrateKFactorValueLabel",
                 .valueText = "1",
                 .unitLabel = "FlowrateKFactorUnitLabel",
                 .unitText = "pulses / L"},
                at(3, 1));
    // Three characters limit the entry to 999 pulses.
    addValueBox(page, sheet,
                {.box = "FlowratePulsesBox",
                 .caption = " Pulses ",
                 .edit = "FlowratePulsesEdit",
                 .text = "10",
                 .maxLength = 3,
                 .valueLabel = "FlowratePulsesValueLabel",
                 .valueText = "10"},
                at(4, 1));
    // Edit and label differ by a factor of ten: 300 in the edit reads 30.0, so the four-digit
    // maximum 9999 would read 999.9.
    addValueBox(page, sheet,
                {.box = "FlowrateCutoffBox",
                 .caption = " Cut-Off ",
                 .edit = "FlowrateCutoffEdit",
                 .text = "300",
                 .maxLength = 4,
                 .valueLabel = "FlowrateCutoffValueLabel",
                 .valueText = "30.0"},
                at(5, 1));
    // Follows the cut-off box at (5, 1), one row further down.
    addNavigation(page, sheet, "Flowrate", Navigation::PreviousAndNext, 6, 1);
    return page;
}

}  // namespace tessaline::forms
