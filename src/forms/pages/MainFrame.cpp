#include "forms/pages/FrameBuilders.h"
#include "forms/pages/MainWindowPages.h"
#include "forms/pages/PageBuilders.h"

namespace tessaline::forms {

// From top to bottom: the tool bar with the configuration commands, the device and status
// line with the "About..." panel, the pages, and the link's own status bar.
std::vector<ControlDesc> describeMainFrame() {
    const std::string tools = "ToolBarPanel";
    PageDesc frame{panel(tools, "", at(0, 0))};
    frame.push_back(button("LoadDefaultButton", tools, "Default Config.", at(0, 0)));
    frame.push_back(button("LoadConfigButton", tools, "Load Config.", at(0, 1)));
    frame.push_back(button("SaveConfigButtonNew", tools, "Save Config.", at(0, 2)));
    frame.push_back(button("UploadButton", tools, "Write to device", at(0, 3)));
    frame.push_back(button("DownloadButton", tools, "Read device", at(0, 4)));
    // The view attaches the link's menu: port setup, find device, traffic, register reader.
    frame.push_back(button("ToolsButton", tools, "Tools", at(0, 6)));
    // Never shown; its handler is the save routine that "Save Config." also reaches.
    frame.push_back(hidden(button("SaveConfigButton", tools, "Save Config.", at(0, 5))));

    frame.push_back(statusBar("StatusBar1",
                              {{.text = " Current Device: no device detected", .width = 240},
                               {.text = " Status: no device detected", .width = 430},
                               {.text = "About...", .width = 74, .alignment = Alignment::Center}},
                              at(1, 0)));
    frame.push_back(pageControl("PageControl1", at(2, 0)));
    // The link's status: a status light, the attempt number, the link state, the last result
    // and the port in use.
    frame.push_back(statusBar("Modbus1",
                              {{.text = "StatusLed", .width = 19, .ownerDrawn = true},
                               {.text = "1", .width = 40, .alignment = Alignment::Center},
                               {.text = "RadEzezad Idle", .width = 200},
                               {.text = "Last Result: none", .width = 260},
                               {.text = "No port", .width = 50}},
                              at(3, 0)));
    return frame;
}

}  // namespace tessaline::forms
