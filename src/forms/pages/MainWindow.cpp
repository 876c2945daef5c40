/*
 * Joins the frame and the page descriptions into one flat list by calling each describe function
 * in table order and appending its result. A new page needs an entry in the table, at its position
 * in the page order.
 */
#include "forms/pages/MainWindowPages.h"

namespace tessaline::forms {

std::vector<ControlDesc> describeMainWindow() {
    using Describe = std::vector<ControlDesc> (*)();
    static constexpr Describe parts[] = {
        describeMainFrame,       describeConfigurationSheet, describeRuntimeSheet,
        describeTotalSheet,      describeTotalASheet,        describeFlowrateSheet,
        describeFlowrateASheet,  describeDisplaySheet,       describeFlowmeterSheet,
        describeFlowmeterASheet, describeLinearisationSheet, describeLinearisationASheet,
        describeAnalogSheet,     describePulseSheet,         describeCommunicationSheet,
        describeLogParamSheet,   describeOthersSheet,
    };
    std::vector<ControlDesc> window;
    for (Describe describe : parts) {
        std::vector<ControlDesc> part = describe();
        // Moves the descriptions, strings included, since `part` is dropped right after.
        window.insert(window.end(), std::make_move_iterator(part.begin()),
                      std::make_move_iterator(part.end()));
    }
    return window;
}

}  // namespace tessaline::forms
