#include "forms/pages/MainWindowPages.h"

namespace tessaline::forms {

std::vector<ControlDesc> describeLogParamSheet() {
    return {
        {.kind = ControlKind::TabSheet, .name = "LogParamSheet", .parent = "PageControl1", .caption = "Datalogging"},
    };
}

}  // namespace tessaline::forms
