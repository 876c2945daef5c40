#pragma once
// The main window's pages, each described once as data (see ControlDesc.h). Every
// function returns the tab sheet itself first, then its controls in tab order.

#include <chrono>
#include <vector>

#include "forms/ControlDesc.h"

namespace tessaline::forms {

std::vector<ControlDesc> describeConfigurationSheet();
std::vector<ControlDesc> describeRuntimeSheet();
// The monitor's intervals, in the order of its drop-down list "MonitorIntervalBox".
const std::vector<std::chrono::milliseconds>& monitorIntervals();
inline constexpr int kDefaultMonitorInterval = 1;  // 1 s
std::vector<ControlDesc> describeTotalSheet();
std::vector<ControlDesc> describeTotalASheet();
std::vector<ControlDesc> describeFlowrateSheet();
std::vector<ControlDesc> describeFlowrateASheet();
std::vector<ControlDesc> describeDisplaySheet();
std::vector<ControlDesc> describeFlowmeterSheet();
std::vector<ControlDesc> describeFlowmeterASheet();
std::vector<ControlDesc> describeLinearisationSheet();
std::vector<ControlDesc> describeLinearisationASheet();
std::vector<ControlDesc> describeAnalogSheet();
std::vector<ControlDesc> describePulseSheet();
std::vector<ControlDesc> describeCommunicationSheet();
std::vector<ControlDesc> describeLogParamSheet();
std::vector<ControlDesc> describeOthersSheet();

// The frame around the pages: page control, tool bar, labels and status bar.
std::vector<ControlDesc> describeMainFrame();

// Everything above, frame first, then the sixteen sheets in page order.
std::vector<ControlDesc> describeMainWindow();

}  // namespace tessaline::forms
