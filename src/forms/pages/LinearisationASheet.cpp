/*
 * Describes the analog-input linearization page as a flat list: the sheet, the enable group, the
 * point table and the navigation buttons. Controls find their parent by name, so the sheet's name
 * goes to every builder call, and the order of the calls sets the tab order.
 */
#include "forms/pages/MainWindowPages.h"
#include "forms/pages/PageBuilders.h"

namespace tessaline::forms {

// Analog-input T054: up to fifteen points, each a percentage of the input range (in
// hundredths) and its M-factor.
std::vector<ControlDesc> describeLinearisationASheet() {
    const std::string sheet = "LinearisationASheet";
    PageDesc page{tabSheet(sheet, "Linearization")};
    page.push_back(radioGroup("LinearisationAEnableGroup", sheet, " Linearization ", enableItems(),
                              2, at(0, 0)));
    // Four digits of hundredths reach 9999, which is 99.99 percent. The table spans two columns,
    // matching the last column 1 given to the navigation.
    addPointTable(page, sheet,
                  {.scrollBox = "LinearisationAScrollBox",
                   .rowLabel = "PercRowLabel",
                   .positionHeading = "PercHeadingLabel",
                   .positionHeadingText = "Percentage",
                   .positionEdit = "PercEdit",
                   .positionMaxLength = 4,
                   .positionLabel = "PercLabel",
                   .factorHeading = "MFactorAHeadingLabel",
                   .factorEdit = "FactorAEdit",
                   .factorLabel = "MFactorALabel"},
                  at(1, 0, 1, 2));
    addNavigation(page, sheet, "LinearisationA", Navigation::PreviousAndNext, 2, 1);
    return page;
}

}  // namespace tessaline::forms
