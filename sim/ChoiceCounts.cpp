#include "sim/ChoiceCounts.h"

#include <map>
#include <string>

namespace tessaline::sim {

unsigned choiceCount(std::string_view control) {
    // Item counts of the editor's choice controls (the page descriptions are not final yet).
    static const std::map<std::string, unsigned, std::less<>> counts = {
        {"FlowmeterConversionGroup", 3},   {"TotalUnitGroup", 11},
        {"TotalAUnitGroup", 11},           {"TotalDecimalsGroup", 4},
        {"TotalADecimalsGroup", 4},        {"FlowrateDecimalsGroup", 4},
        {"FlowrateADecimalsGroup", 4},     {"LinearisationDecimalsGroup", 4},
        {"PulseDecimalsGroup", 4},         {"TotalKFactorDecimalsGroup", 7},
        {"TotalASpanDecimalsGroup", 7},    {"FlowrateKFactorDecimalsGroup", 7},
        {"FlowrateASpanDecimalsGroup", 7}, {"FlowmeterKFactorDecimalsGroup", 7},
        {"TotalMultiplyGroup", 4},         {"TotalAMultiplyGroup", 4},
        {"FlowrateUnitGroup", 19},         {"FlowrateAUnitGroup", 19},
        {"FlowrateIntervalGroup", 4},      {"FlowrateAIntervalGroup", 4},
        {"DisplayFunctionGroup", 2},       {"PowermanagementLCDNewGroup", 6},
        {"DisplayBrightnessGroup", 6},     {"DisplayBargraphGroup", 2},
        {"LinearisationEnableGroup", 2},   {"LinearisationAEnableGroup", 2},
        {"AnalogEnableGroup", 2},          {"OthersKeylockGroup", 2},
        {"FlowmeterSignalGroup", 11},      {"FlowmeterUnitGroup", 11},
        {"FlowmeterAFormulaGroup", 2},     {"FlowmeterACalibLoGroup", 2},
        {"FlowmeterACalibHiGroup", 2},     {"CommunicProtocolGroup", 3},
        {"CommunicSpeedGroup", 7},         {"CommunicParityGroup", 3},
        {"CommunicDatabitsGroup", 2},      {"DataLogIntervalGroup", 11},
        {"DataLogDailyGroup", 3},
    };
    auto found = counts.find(control);
    return found == counts.end() ? 256 : found->second;
}

}  // namespace tessaline::sim
