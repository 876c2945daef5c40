/*
 * Lists the controls of the total page for pulse-input models, with the K-factor where the analog
 * page has its span. Names start with Total instead of TotalA, which keeps the controls of the two
 * pages apart when they are looked up by name.
 */
#include "forms/pages/MainWindowPages.h"
#include "forms/pages/PageBuilders.h"

namespace tessaline::forms {

// Pulse-input models count the total from the flowmeter's pulses through a K-factor.
std::vector<ControlDesc> describeTotalSheet() {
    const std::string sheet = "TotalSheet";
    PageDesc page{tabSheet(sheet, "Total")};
    addUnitBox(page, sheet, "TotalUnitGroupBox", totalUnitButtons(), 7, at(0, 0, 4));
    // Lies below the four rows of the unit box. totalUnitItems takes false here and true on the
    // analog page.
    page.push_back(internalUnitGroup("TotalUnitGroup", sheet, totalUnitItems(false), at(5, 0)));
    page.push_back(
        radioGroup("TotalDecimalsGroup", sheet, " Decimals ", displayDecimalsItems(), 4, at(0, 1)));
    page.push_back(radioGroup("TotalKFactorDecimalsGroup", sheet, " K-Factor Decimals ",
                              kFactorDecimalsItems(), 7, at(1, 1)));
    // A maxLength of 7 gives a field 8 digits wide, since lineEdit adds one to the limit.
    addValueBox(page, sheet,
                {.box = "TotalKFactorBox",
                 .caption = " K-Factor ",
                 .edit = "TotalKFactorEdit",
                 .text = "1",
                 .maxLength = 7,
                 .valueLabel = "TotalKFactorValueLabel",
                 .valueText = "1",
                 .unitLabel = "TotalKFactorUnitLabel",
                 .unitText = "pulses / L"},
                at(2, 1));
    page.push_back(
        radioGroup("TotalMultiplyGroup", sheet, " Multiply Factor ", multiplyItems(), 4, at(3, 1)));
    addNavigation(page, sheet, "Total", Navigation::NextOnly, 4, 1);
    return page;
}

}  // namespace tessaline::forms
