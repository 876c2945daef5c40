#include "forms/pages/MainWindowPages.h"

namespace tessaline::forms {

std::vector<ControlDesc> describeAnalogSheet() {
    return {
        {.kind = ControlKind::TabSheet, .name = "AnalogSheet", .parent = "PageControl1", .caption = "Analog Output"},
    };
}

}  // namespace tessaline::forms
