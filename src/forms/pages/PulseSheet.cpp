#include "forms/pages/MainWindowPages.h"

namespace tessaline::forms {

std::vector<ControlDesc> describePulseSheet() {
    return {
        {.kind = ControlKind::TabSheet, .name = "PulseSheet", .parent = "PageControl1", .caption = "Pulse Output"},
    };
}

}  // namespace tessaline::forms
