#include "forms/pages/MainWindowPages.h"
#include "forms/pages/PageBuilders.h"

namespace tessaline::forms {

// Pulse-input T054: up to fifteen points, each an input frequency and the M-factor that
// corrects the K-factor there.
std::vector<ControlDesc> describeLinearisationSheet() {
    const std::string sheet = "LinearisationSheet";
    PageDesc page{tabSheet(sheet, "Linearization")};
    page.push_back(radioGroup("LinearisationEnableGroup", sheet, " Linearization ", enableItems(),
                              2, at(0, 0)));
    page.push_back(radioGroup("LinearisationDecimalsGroup", sheet, " Decimals Frequency ",
                              displayDecimalsItems(), 4, at(0, 1)));
    // The only calculation factor the device offers; it is always the one selected.
    ControlDesc factor = radioGroup("LinearisationFactorGroup", sheet, " Calculation Factor ",
                                    {"M-Factor"}, 1, at(0, 2));
    factor.itemIndex = 0;
    page.push_back(factor);
    addPointTable(page, sheet,
                  {.scrollBox = "ScrollBox1",
                   .rowLabel = "FreqRowLabel",
                   .positionHeading = "FrequencyHeadingLabel",
                   .positionHeadingText = "Frequency",
                   .positionEdit = "FrequencyEdit",
                   .positionMaxLength = 5,
                   .positionLabel = "FreqLabel",
                   .factorHeading = "Label7",
                   .factorEdit = "FactorEdit",
                   .factorLabel = "MFactorLabel"},
                  at(1, 0, 1, 3));
    addNavigation(page, sheet, "Linearisation", Navigation::PreviousAndNext, 2, 2);
    return page;
}

}  // namespace tessaline::forms
