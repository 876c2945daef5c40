#include "forms/pages/MainWindowPages.h"

namespace tessaline::forms {

std::vector<ControlDesc> describeCommunicationSheet() {
    return {
        {.kind = ControlKind::TabSheet, .name = "CommunicationSheet", .parent = "PageControl1", .caption = "Modbus"},
    };
}

}  // namespace tessaline::forms
