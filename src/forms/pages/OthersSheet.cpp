#include "forms/pages/MainWindowPages.h"

namespace tessaline::forms {

std::vector<ControlDesc> describeOthersSheet() {
    return {
        {.kind = ControlKind::TabSheet, .name = "OthersSheet", .parent = "PageControl1", .caption = "Others"},
    };
}

}  // namespace tessaline::forms
