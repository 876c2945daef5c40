#include "forms/pages/MainWindowPages.h"

namespace tessaline::forms {

std::vector<ControlDesc> describeLinearisationASheet() {
    return {
        {.kind = ControlKind::TabSheet, .name = "LinearisationASheet", .parent = "PageControl1", .caption = "Linearization"},
    };
}

}  // namespace tessaline::forms
