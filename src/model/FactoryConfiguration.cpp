/*
 * Lists factory settings as an ordered vector of control, label, kind and value; nothing here
 * touches a control. factoryValues() picks one input set from the model name, then passes the same
 * vector through the functions that append linearisation, outputs with Modbus, and data logging
 * with the remaining settings. The order of the calls and of the lines in them is the order of the
 * result, so moving one changes what is applied first. A pulse-input model gets 83 entries (22 +
 * 33 + 16 + 12), an analog-input one 82, as its input set has 21.
 */
#include "model/FactoryConfiguration.h"

#include "model/ModelCatalogue.h"
#include "model/RegisterMap.h"

namespace tessaline::model {

namespace {

using Values = std::vector<FactoryValue>;

// The value travels in index alone and the text stays empty. The strings are taken by value so
// that they can be moved into the entry.
void choice(Values& v, std::string control, std::string label, int index) {
    v.push_back({std::move(control), std::move(label), FactoryValueKind::Index, index, ""});
}

// Numbers are texts here too, such as "1600"; the index is -1, which no choice in these lists
// uses.
void text(Values& v, std::string control, std::string label, std::string value) {
    v.push_back(
        {std::move(control), std::move(label), FactoryValueKind::Text, -1, std::move(value)});
}

// Differs from text() only in the kind, which tells a reader of the list that "00:00" is meant for
// a time picker. The format is not checked here.
void time(Values& v, std::string control, std::string label, std::string value) {
    v.push_back(
        {std::move(control), std::move(label), FactoryValueKind::Time, -1, std::move(value)});
}

// The five display controls at the end of the display block and its start carry the same names as
// in addAnalogInputSet(), so a default meant for both kinds of model has to be changed in both
// functions. Their values agree except for DisplayBargraphEdit, "0" here and "1" there. The
// flowrate interval differs as well, index 1 here and 0 there.
void addPulseInputSet(Values& v) {
    choice(v, "TotalUnitGroup", "Total - Unit", 1);
    choice(v, "TotalDecimalsGroup", "Total - Decimals", 0);
    choice(v, "TotalKFactorDecimalsGroup", "Total - K-Factor Decimals", 0);
    text(v, "TotalKFactorEdit", "Total - K-Factor", "1");
    choice(v, "TotalMultiplyGroup", "Total - Multiply factor", 0);
    choice(v, "FlowrateUnitGroup", "Flowrate - Unit", 2);
    choice(v, "FlowrateIntervalGroup", "Flowrate - Interval", 1);
    choice(v, "FlowrateDecimalsGroup", "Flowrate - Decimals", 0);
    choice(v, "FlowrateKFactorDecimalsGroup", "Flowrate - K-Factor Decimals", 0);
    text(v, "FlowrateKFactorEdit", "Flowrate - K-Factor", "1");
    text(v, "FlowratePulsesEdit", "Flowrate - Pulses", "10");
    text(v, "FlowrateCutoffEdit", "Flowrate - Cut-Off", "300");
    choice(v, "DisplayFunctionGroup", "Display - Function", 0);
    choice(v, "DisplayBrightnessGroup", "Display - Brightness", 5);
    choice(v, "DisplayBargraphGroup", "Display - Bargraph", 1);
    text(v, "DisplayBargraphEdit", "Display - Ratespan", "0");
    choice(v, "PowermanagementLCDNewGroup", "Display - LCD New", 1);
    choice(v, "FlowmeterSignalGroup", "Flowmeter - Signal", 8);
    choice(v, "FlowmeterUnitGroup", "Flowmeter - Unit", 1);
    choice(v, "FlowmeterConversionGroup", "Flowmeter - Unit type", 1);
    choice(v, "FlowmeterKFactorDecimalsGroup", "Flowmeter - K-Factor Decimals", 0);
    text(v, "FlowmeterKFactorEdit", "Flowmeter - K-Factor", "1");
}

// The total, flowrate and flowmeter controls have names of their own with an "A" in them, while
// many labels are the same as in the pulse set. Entries are therefore told apart by control name,
// not by label.
void addAnalogInputSet(Values& v) {
    choice(v, "TotalAUnitGroup", "Total - Unit", 1);
    choice(v, "TotalADecimalsGroup", "Total - Decimals", 0);
    choice(v, "TotalASpanDecimalsGroup", "Total - Span Decimals", 0);
    text(v, "TotalASpanEdit", "Total - Span", "1600");
    choice(v, "TotalAMultiplyGroup", "Total - Multiply factor", 0);
    choice(v, "FlowrateAUnitGroup", "Flowrate - Unit", 2);
    choice(v, "FlowrateAIntervalGroup", "Flowrate - Interval", 0);
    choice(v, "FlowrateADecimalsGroup", "Flowrate - Decimals", 0);
    choice(v, "FlowrateASpanDecimalsGroup", "Flowrate - Span Decimals", 0);
    text(v, "FlowrateASpanEdit", "Flowrate - Span", "1600");
    choice(v, "DisplayFunctionGroup", "Display - Function", 0);
    choice(v, "DisplayBrightnessGroup", "Display - Brightness", 5);
    choice(v, "DisplayBargraphGroup", "Display - Bargraph", 1);
    text(v, "DisplayBargraphEdit", "Display - Ratespan", "1");
    choice(v, "PowermanagementLCDNewGroup", "Display - LCD New", 1);
    choice(v, "FlowmeterAFormulaGroup", "Flowmeter - Formula", 0);
    text(v, "FlowmeterAFilterEdit", "Flowmeter - Filter", "1");
    text(v, "FlowmeterACutOffEdit", "Flowmeter - Cut-off", "0");
    choice(v, "FlowmeterACalibLoGroup", "Flowmeter - Calib Lo", 1);
    choice(v, "FlowmeterACalibHiGroup", "Flowmeter - Calib Hi", 1);
    // The list for an analog model also gets LinearisationEnableGroup from addLinearisation(),
    // under this same label.
    choice(v, "LinearisationAEnableGroup", "Linearization - Enabled", 0);
}

// Runs for both input sets, so an analog-input model gets values for these plain controls as well.
// It adds 33 entries: three choices and two texts for each of the 15 points.
void addLinearisation(Values& v) {
    choice(v, "LinearisationEnableGroup", "Linearization - Enabled", 0);
    choice(v, "LinearisationDecimalsGroup", "Linearization - Decimals", 1);
    choice(v, "LinearisationFactorGroup", "", 1);
    // k runs from 0 to 14, and pointSuffix(k) gives the one character that ends both the control
    // name and the label.
    for (int k = 0; k < model::kPointCount; ++k) {
        const char suffix = model::pointSuffix(k);
        text(v, std::string("FrequencyEdit") + suffix,
             std::string("Linearization - Frequencies ") + suffix, "0");
    }
    // A second loop keeps all 15 frequencies ahead of the first factor; merging the two would
    // interleave them and change the order of the list.
    for (int k = 0; k < model::kPointCount; ++k) {
        const char suffix = model::pointSuffix(k);
        text(v, std::string("FactorEdit") + suffix,
             std::string("Linearization - Frequencies ") + suffix, "1");
    }
}

// Choices are positions in the controls' item lists, so reordering such a list changes what a
// default like speed index 3 selects, with nothing changed here.
void addOutputsAndModbus(Values& v) {
    choice(v, "AnalogEnableGroup", "Analog Output - Enabled", 0);
    text(v, "AnalogMinEdit", "Analog Output - Flowrate Min", "0");
    text(v, "AnalogMaxEdit", "Analog Output - Flowrate Max", "99999");
    text(v, "AnalogCutoffEdit", "Analog Output - Cut-Off", "0");
    text(v, "AnalogTuneMinEdit", "Analog Output - Tune Min", "0");
    text(v, "AnalogTuneMaxEdit", "Analog Output - Tune Max", "9999");
    text(v, "AnalogFilterEdit", "Analog Output - Filter", "1");
    text(v, "PulseWidthEdit", "Pulse Output - Pulse Width", "0");
    choice(v, "PulseDecimalsGroup", "Pulse Output - Decimals", 0);
    text(v, "PulseAmountEdit", "Pulse Output - Pulse Amount", "1000");
    choice(v, "CommunicProtocolGroup", "Modbus - Mode", 1);
    choice(v, "CommunicSpeedGroup", "Modbus - Speed", 3);
    text(v, "CommunicAddressEdit", "Modbus - Address", "1");
    choice(v, "CommunicDatabitsGroup", "Modbus - Databits", 0);
    choice(v, "CommunicParityGroup", "Modbus - Parity", 0);
    text(v, "CommDelayEdit", "Modbus - Communication Delay", "15");
}

void addDataloggingAndOthers(Values& v) {
    choice(v, "DataLogIntervalGroup", "Datalogging - Log Interval", 0);
    choice(v, "DataLogDailyGroup", "Datalogging - Daily Log", 0);
    // The daily times have no seconds and pickTime has them; the Time kind allows both forms.
    time(v, "DataLogDaily1", "Datalogging - Daily 1", "00:00");
    time(v, "DataLogDaily2", "Datalogging - Daily 2", "00:00");
    time(v, "pickTime", "Datalogging - Time", "00:00:00");
    // Pushed directly because none of the three helpers makes this kind. The entry holds no
    // moment, only the request for the current one, so the date does not depend on when the list
    // was built.
    v.push_back({"pickDate", "Datalogging - Date", FactoryValueKind::CurrentDateTime, -1, ""});
    text(v, "OthersModelEdit", "Others - Model", "");
    text(v, "OthersVersionEdit", "Others - Software Version", "");
    text(v, "OthersSerialEdit", "Others - Serial Number", "");
    text(v, "OthersPasswordEdit", "Others - Password", "8739");
    text(v, "OthersTagEdit", "Others - Tagnumber", "0");
    choice(v, "OthersKeylockGroup", "Others - Keylock", 1);
}

}  // namespace

// The comparison is exact: a lower-case letter, or a name of five characters or fewer, which
// yields 0, falls to the pulse set.
bool usesAnalogInputSet(std::string_view model) {
    const char variant = model::variantOfModelName(model);
    return variant == 'A' || variant == 'U';
}

std::vector<FactoryValue> factoryValues(const std::string& model) {
    Values values;
    if (usesAnalogInputSet(model)) {
        addAnalogInputSet(values);
    } else {
        addPulseInputSet(values);
    }
    addLinearisation(values);
    addOutputsAndModbus(values);
    addDataloggingAndOthers(values);
    return values;
}

}  // namespace tessaline::model
