#include "forms/pages/MainWindowPages.h"

namespace tessaline::forms {

std::vector<ControlDesc> describeLinearisationSheet() {
    return {
        {.kind = ControlKind::TabSheet, .name = "LinearisationSheet", .parent = "PageControl1", .caption = "Linearization"},
    };
}

}  // namespace tessaline::forms
