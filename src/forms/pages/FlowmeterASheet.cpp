#include "forms/pages/MainWindowPages.h"
#include "forms/pages/PageBuilders.h"

namespace tessaline::forms {

// Analog-input models: how the input maps to the rate, its filter and cut-off, and the
// state of the input calibration, which is set on the device itself and only shown here.
std::vector<ControlDesc> describeFlowmeterASheet() {
    const std::string sheet = "FlowmeterASheet";
    PageDesc page{tabSheet(sheet, "Flowmeter")};
    page.push_back(radioGroup("FlowmeterAFormulaGroup", sheet, " Formula ",
                              {"Interpolate", "Square root"}, 2, at(0, 0)));
    page.push_back(disabled(radioGroup("FlowmeterACalibLoGroup", sheet, " Calibration Low ",
                                       {"CALIB SET", "Default"}, 2, at(0, 1))));
    addValueBox(page, sheet,
                {.box = "FlowmeterAFilterBox",
                 .caption = " Filter ",
                 .edit = "FlowmeterAFilterEdit",
                 .text = "1",
                 .maxLength = 2},
                at(1, 0));
    page.push_back(disabled(radioGroup("FlowmeterACalibHiGroup", sheet, " Calibration High ",
                                       {"CALIB SET", "Default"}, 2, at(1, 1))));
    addValueBox(page, sheet,
                {.box = "FlowmeterACutOffBox",
                 .caption = " Cut-Off ",
                 .edit = "FlowmeterACutOffEdit",
                 .text = "0",
                 .maxLength = 3,
                 .valueLabel = "FlowmeterACutoffValueLabel",
                 .valueText = "0.0"},
                at(2, 0));
    addNavigation(page, sheet, "FlowmeterA", Navigation::PreviousAndNext, 3, 1);
    return page;
}

}  // namespace tessaline::forms
