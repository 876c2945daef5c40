/*
 * Assembles the pulse flowmeter page as descriptions: signal, conversion and internal unit groups
 * in the first column, unit buttons, decimals and K-factor in the second, with navigation added
 * last.
 */
#include "forms/pages/MainWindowPages.h"
#include "forms/pages/PageBuilders.h"

namespace tessaline::forms {

// Pulse-input models: the pickup's signal type, and with automatic unit conversion the
// flowmeter's own unit and K-factor, from which the device derives total and rate.
std::vector<ControlDesc> describeFlowmeterSheet() {
    const std::string sheet = "FlowmeterSheet";
    PageDesc page{tabSheet(sheet, "Flowmeter")};
    // Takes rows 0 and 1, so the conversion group below it starts at row 2.
    page.push_back(
        radioGroup("FlowmeterSignalGroup", sheet, " Signal ",
                   {"NPN", "NPN Low Pass", "Reed", "Reed Low Pass", "PNP", "PNP Low Pass", "Namur",
                    "Coil High", "Coil Low", "8.2V dc", "24V dc"},
                   2, at(0, 0, 2)));
    page.push_back(radioGroup("FlowmeterConversionGroup", sheet,
                              " Units (automatic unit conversion) ",
                              {"Hand", "Auto volume", "Auto mass"}, 3, at(2, 0)));
    addUnitBox(page, sheet, "FlowmeterUnitGroupBox", flowmeterUnitButtons(), 6, at(0, 1));
    // Indexes follow this order: No unit is 0, L is 1, kg is 7. A unit inserted before the end
    // shifts the indexes after it.
    page.push_back(internalUnitGroup(
        "FlowmeterUnitGroup", sheet,
        {"No unit", "L", "m³", "US GAL", "I GAL", "CF", "oil bbl", "kg", "ton", "lb", "US ton"},
        at(4, 0)));
    page.push_back(radioGroup("FlowmeterKFactorDecimalsGroup", sheet, " K-Factor Decimals ",
                              kFactorDecimalsItems(), 7, at(1, 1)));
    // Starts at one pulse per litre. Number and unit are separate texts, so a change of unit has
    // to reach the unit label too.
    addValueBox(page, sheet,
                {.box = "FlowmeterKFactorBox",
                 .caption = " K-Factor ",
                 .edit = "FlowmeterKFactorEdit",
                 .text = "1",
                 .maxLength = 7,
                 .valueLabel = "FlowmeterKFactorValueLabel",
                 .valueText = "1",
                 .unitLabel = "FlowmeterKFactorUnitLabel",
                 .unitText = "pulses / L"},
                at(2, 1));
    addNavigation(page, sheet, "Flowmeter", Navigation::PreviousAndNext, 3, 1);
    return page;
}

}  // namespace tessaline::forms
