#include "forms/pages/MainWindowPages.h"

namespace tessaline::forms {

std::vector<ControlDesc> describeTotalASheet() {
    return {
        {.kind = ControlKind::TabSheet, .name = "TotalASheet", .parent = "PageControl1", .caption = "Total"},
    };
}

}  // namespace tessaline::forms
