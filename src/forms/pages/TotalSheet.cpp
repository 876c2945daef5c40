#include "forms/pages/MainWindowPages.h"

namespace tessaline::forms {

std::vector<ControlDesc> describeTotalSheet() {
    return {
        {.kind = ControlKind::TabSheet, .name = "TotalSheet", .parent = "PageControl1", .caption = "Total"},
    };
}

}  // namespace tessaline::forms
