#include "forms/pages/MainWindowPages.h"

namespace tessaline::forms {

std::vector<ControlDesc> describeDisplaySheet() {
    return {
        {.kind = ControlKind::TabSheet, .name = "DisplaySheet", .parent = "PageControl1", .caption = "Display"},
    };
}

}  // namespace tessaline::forms
