#include "forms/pages/MainWindowPages.h"

namespace tessaline::forms {

std::vector<ControlDesc> describeFlowmeterASheet() {
    return {
        {.kind = ControlKind::TabSheet, .name = "FlowmeterASheet", .parent = "PageControl1", .caption = "Flowmeter"},
    };
}

}  // namespace tessaline::forms
