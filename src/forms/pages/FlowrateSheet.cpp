#include "forms/pages/MainWindowPages.h"

namespace tessaline::forms {

std::vector<ControlDesc> describeFlowrateSheet() {
    return {
        {.kind = ControlKind::TabSheet, .name = "FlowrateSheet", .parent = "PageControl1", .caption = "Flow Rate"},
    };
}

}  // namespace tessaline::forms
