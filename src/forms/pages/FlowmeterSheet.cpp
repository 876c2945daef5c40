#include "forms/pages/MainWindowPages.h"

namespace tessaline::forms {

std::vector<ControlDesc> describeFlowmeterSheet() {
    return {
        {.kind = ControlKind::TabSheet, .name = "FlowmeterSheet", .parent = "PageControl1", .caption = "Flowmeter"},
    };
}

}  // namespace tessaline::forms
