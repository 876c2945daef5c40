#include "forms/pages/MainWindowPages.h"

namespace tessaline::forms {

std::vector<ControlDesc> describeFlowrateASheet() {
    return {
        {.kind = ControlKind::TabSheet, .name = "FlowrateASheet", .parent = "PageControl1", .caption = "Flow Rate"},
    };
}

}  // namespace tessaline::forms
