/*
 * Builds the list of device parameters once, on first use, and answers lookups by control name and
 * by label from it. The add functions append their rows in a fixed sequence; buildTable then
 * numbers the rows by position and fills in the choice counts by control name. The lookups scan
 * the finished list from the front, so where several rows match, the earliest in read order wins
 * or comes first. The pointers they return lead into that list, which does not change once built,
 * so they stay valid until the program ends.
 */
#include "model/RegisterMap.h"

#include <algorithm>
#include <map>

namespace tessaline::model {

namespace {

using E = Encoding;

// Sets only what every row has. `row`, `point`, `factorControl` and `choices` keep their defaults
// here: addPoints fills the point fields, buildTable the row number and setChoiceCounts the
// choices.
Parameter row(std::string label, std::string page, int reg, int bytes, Encoding encoding,
              std::string control) {
    Parameter p;
    p.label = std::move(label);
    p.page = std::move(page);
    p.reg = reg;
    p.bytes = bytes;
    p.encoding = encoding;
    p.control = std::move(control);
    return p;
}

// The fifteen points of one linearisation page.
void addPoints(std::vector<Parameter>& table, const std::string& labelStem, const std::string& page,
               const std::string& positionStem, const std::string& factorStem) {
    // Every point of a page is read through the same register, so `point` is what tells the rows
    // apart for the device. The index counts from 0 while the suffix counts from 1: index 0 gives
    // "FrequencyEdit1", index 9 gives "FrequencyEditA".
    for (int point = 0; point < kPointCount; ++point) {
        const std::string suffix(1, pointSuffix(point));
        Parameter p = row(labelStem + suffix, page, kPointValueRegister, kPointValueBytes, E::Point,
                          positionStem + suffix);
        p.point = point;
        // One six-byte value fills two edits, so findParameterByControl has to match this name as
        // well as `control`.
        p.factorControl = factorStem + suffix;
        table.push_back(std::move(p));
    }
}

// Two rows come before the Total page: the communication delay and the flowmeter's
// conversion (read again later as "Flowmeter - Unit type").
void addLeadingRows(std::vector<Parameter>& t) {
    t.push_back(row("Modbus - Communication Delay", "CommunicationSheet", 14, 2, E::Number,
                    "CommDelayEdit"));
    t.push_back(row("Flowmeter - Conversion", "FlowmeterSheet", 1051, 1, E::Index,
                    "FlowmeterConversionGroup"));
}

// Rows 3 to 12. The second five read the same registers as the first five but fill the controls of
// TotalASheet, where register 34 is labelled a span instead of a K-factor. A register number
// therefore does not identify a row; label and page together do here.
void addTotal(std::vector<Parameter>& t) {
    t.push_back(row("Total - Unit", "TotalSheet", 32, 1, E::Index, "TotalUnitGroup"));
    t.push_back(row("Total - Decimals", "TotalSheet", 33, 1, E::Index, "TotalDecimalsGroup"));
    t.push_back(row("Total - K-Factor Decimals", "TotalSheet", 37, 1, E::Index,
                    "TotalKFactorDecimalsGroup"));
    // Register 34 comes after 37 on purpose of the list: read order is the order of these calls,
    // not of register numbers, so sorting the rows by register would change it.
    t.push_back(row("Total - K-Factor", "TotalSheet", 34, 3, E::Number, "TotalKFactorEdit"));
    t.push_back(
        row("Total - Multiply factor", "TotalSheet", 47, 1, E::Index, "TotalMultiplyGroup"));
    t.push_back(row("Total - Unit", "TotalASheet", 32, 1, E::Index, "TotalAUnitGroup"));
    t.push_back(row("Total - Decimals", "TotalASheet", 33, 1, E::Index, "TotalADecimalsGroup"));
    t.push_back(
        row("Total - Span Decimals", "TotalASheet", 37, 1, E::Index, "TotalASpanDecimalsGroup"));
    t.push_back(row("Total - Span", "TotalASheet", 34, 3, E::Number, "TotalASpanEdit"));
    t.push_back(
        row("Total - Multiply factor", "TotalASheet", 47, 1, E::Index, "TotalAMultiplyGroup"));
}

// Rows 13 to 24: seven for the plain page and five for the "A" page. Pulses and Cut-Off have no
// counterpart on FlowrateASheet, so looking up their labels with that page gives nullptr.
void addFlowrate(std::vector<Parameter>& t) {
    t.push_back(row("Flowrate - Unit", "FlowrateSheet", 48, 1, E::Index, "FlowrateUnitGroup"));
    t.push_back(
        row("Flowrate - Interval", "FlowrateSheet", 49, 1, E::Index, "FlowrateIntervalGroup"));
    t.push_back(
        row("Flowrate - Decimals", "FlowrateSheet", 50, 1, E::Index, "FlowrateDecimalsGroup"));
    t.push_back(row("Flowrate - K-Factor Decimals", "FlowrateSheet", 54, 1, E::Index,
                    "FlowrateKFactorDecimalsGroup"));
    t.push_back(
        row("Flowrate - K-Factor", "FlowrateSheet", 51, 3, E::Number, "FlowrateKFactorEdit"));
    t.push_back(row("Flowrate - Pulses", "FlowrateSheet", 55, 1, E::Number, "FlowratePulsesEdit"));
    t.push_back(row("Flowrate - Cut-Off", "FlowrateSheet", 56, 2, E::Number, "FlowrateCutoffEdit"));
    t.push_back(row("Flowrate - Unit", "FlowrateASheet", 48, 1, E::Index, "FlowrateAUnitGroup"));
    t.push_back(
        row("Flowrate - Interval", "FlowrateASheet", 49, 1, E::Index, "FlowrateAIntervalGroup"));
    t.push_back(
        row("Flowrate - Decimals", "FlowrateASheet", 50, 1, E::Index, "FlowrateADecimalsGroup"));
    t.push_back(row("Flowrate - Span Decimals", "FlowrateASheet", 54, 1, E::Index,
                    "FlowrateASpanDecimalsGroup"));
    t.push_back(row("Flowrate - Span", "FlowrateASheet", 51, 3, E::Number, "FlowrateASpanEdit"));
}

// Rows 25 to 29. The control names do not all follow the page name, so a control's page has to be
// taken from `page` and not worked out from its prefix.
void addDisplay(std::vector<Parameter>& t) {
    t.push_back(row("Display - Function", "DisplaySheet", 64, 1, E::Index, "DisplayFunctionGroup"));
    t.push_back(
        row("Display - LCD New", "DisplaySheet", 80, 1, E::Index, "PowermanagementLCDNewGroup"));
    t.push_back(
        row("Display - Brightness", "DisplaySheet", 67, 1, E::Index, "DisplayBrightnessGroup"));
    t.push_back(row("Display - Bargraph", "DisplaySheet", 58, 1, E::Index, "DisplayBargraphGroup"));
    t.push_back(row("Display - Ratespan", "DisplaySheet", 59, 4, E::Number, "DisplayBargraphEdit"));
}

// Rows 30 to 39. Unlike the Total and Flowrate pages, the two pages here share no labels or
// registers.
void addFlowmeter(std::vector<Parameter>& t) {
    t.push_back(
        row("Flowmeter - Signal", "FlowmeterSheet", 96, 1, E::Index, "FlowmeterSignalGroup"));
    // Same register and control as row 2, under another label. A lookup by control stops at row 2,
    // so this row is reached by its label or by walking the table.
    t.push_back(row("Flowmeter - Unit type", "FlowmeterSheet", 1051, 1, E::Index,
                    "FlowmeterConversionGroup"));
    t.push_back(row("Flowmeter - Unit", "FlowmeterSheet", 1050, 1, E::Index, "FlowmeterUnitGroup"));
    t.push_back(row("Flowmeter - K-Factor Decimals", "FlowmeterSheet", 1049, 1, E::Index,
                    "FlowmeterKFactorDecimalsGroup"));
    t.push_back(
        row("Flowmeter - K-Factor", "FlowmeterSheet", 1046, 3, E::Number, "FlowmeterKFactorEdit"));
    t.push_back(
        row("Flowmeter - Formula", "FlowmeterASheet", 98, 1, E::Index, "FlowmeterAFormulaGroup"));
    t.push_back(
        row("Flowmeter - Filter", "FlowmeterASheet", 99, 1, E::Number, "FlowmeterAFilterEdit"));
    // Labels are compared exactly, case included: this one ends in "Cut-off", the flowrate and
    // analog ones in "Cut-Off".
    t.push_back(
        row("Flowmeter - Cut-off", "FlowmeterASheet", 100, 2, E::Number, "FlowmeterACutOffEdit"));
    t.push_back(
        row("Flowmeter - Calib Lo", "FlowmeterASheet", 102, 1, E::Index, "FlowmeterACalibLoGroup"));
    t.push_back(
        row("Flowmeter - Calib Hi", "FlowmeterASheet", 103, 1, E::Index, "FlowmeterACalibHiGroup"));
}

// Rows 40 to 72. Both pages use the same enable register and the same point registers; only the
// plain page has a row for the decimals.
void addLinearisation(std::vector<Parameter>& t) {
    t.push_back(row("Linearization - Enabled", "LinearisationSheet", 1038, 1, E::Index,
                    "LinearisationEnableGroup"));
    t.push_back(row("Linearization - Decimals", "LinearisationSheet", 1039, 1, E::Index,
                    "LinearisationDecimalsGroup"));
    // The label stem ends in a blank because the suffix is appended directly: "Linearization -
    // Frequencies " and index 9 give "Linearization - Frequencies A".
    addPoints(t, "Linearization - Frequencies ", "LinearisationSheet", "FrequencyEdit",
              "FactorEdit");
    t.push_back(row("Linearization - Enabled", "LinearisationASheet", 1038, 1, E::Index,
                    "LinearisationAEnableGroup"));
    addPoints(t, "Linearization - Percentage ", "LinearisationASheet", "PercEdit", "FactorAEdit");
}

// Rows 73 to 82, for two pages that can be shown or hidden separately.
void addOutputs(std::vector<Parameter>& t) {
    t.push_back(
        row("Analog Output - Enabled", "AnalogSheet", 112, 1, E::Index, "AnalogEnableGroup"));
    t.push_back(
        row("Analog Output - Flowrate Min", "AnalogSheet", 113, 3, E::Number, "AnalogMinEdit"));
    t.push_back(
        row("Analog Output - Flowrate Max", "AnalogSheet", 116, 3, E::Number, "AnalogMaxEdit"));
    t.push_back(
        row("Analog Output - Cut-Off", "AnalogSheet", 119, 2, E::Number, "AnalogCutoffEdit"));
    t.push_back(row("Analog Output - Tune Min", "AnalogSheet", kTuneMinRegister, kTuneBytes,
                    E::Number, "AnalogTuneMinEdit"));
    t.push_back(row("Analog Output - Tune Max", "AnalogSheet", kTuneMaxRegister, kTuneBytes,
                    E::Number, "AnalogTuneMaxEdit"));
    t.push_back(
        row("Analog Output - Filter", "AnalogSheet", 127, 1, E::Number, "AnalogFilterEdit"));
    t.push_back(
        row("Pulse Output - Pulse Width", "PulseSheet", 128, 1, E::Number, "PulseWidthEdit"));
    t.push_back(
        row("Pulse Output - Decimals", "PulseSheet", 133, 1, E::Index, "PulseDecimalsGroup"));
    t.push_back(
        row("Pulse Output - Pulse Amount", "PulseSheet", 130, 3, E::Number, "PulseAmountEdit"));
}

// Rows 83 to 87. The communication delay belongs to the same page but is row 1, so code that wants
// the whole page must filter on `page` and not take a run of neighbouring rows.
void addModbus(std::vector<Parameter>& t) {
    t.push_back(
        row("Modbus - Mode", "CommunicationSheet", 146, 1, E::Index, "CommunicProtocolGroup"));
    t.push_back(
        row("Modbus - Speed", "CommunicationSheet", 144, 1, E::Index, "CommunicSpeedGroup"));
    t.push_back(
        row("Modbus - Address", "CommunicationSheet", 145, 1, E::Number, "CommunicAddressEdit"));
    t.push_back(
        row("Modbus - Parity", "CommunicationSheet", 1272, 1, E::Index, "CommunicParityGroup"));
    // Read only while the data bits group is enabled.
    t.push_back(
        row("Modbus - Databits", "CommunicationSheet", 1271, 1, E::Index, "CommunicDatabitsGroup"));
}

// Rows 88 to 93. The first two are choices held in two bytes: the width follows the register, not
// the number of choices.
void addDatalogging(std::vector<Parameter>& t) {
    t.push_back(row("Datalogging - Log Interval", "LogParamSheet", 576, 2, E::Index,
                    "DataLogIntervalGroup"));
    t.push_back(
        row("Datalogging - Daily Log", "LogParamSheet", 577, 2, E::Index, "DataLogDailyGroup"));
    // The largest clock time as hhmm is 2359, which fits in two bytes.
    t.push_back(row("Datalogging - Daily 1", "LogParamSheet", 578, 2, E::Hhmm, "DataLogDaily1"));
    t.push_back(row("Datalogging - Daily 2", "LogParamSheet", 580, 2, E::Hhmm, "DataLogDaily2"));
    // As hhmmss a time reaches 235959, beyond the 65535 that two bytes can hold, hence the wider
    // read.
    t.push_back(row("Datalogging - Time", "LogParamSheet", 176, 4, E::Hhmmss, "pickTime"));
    t.push_back(row("Datalogging - Date", "LogParamSheet", 179, 4, E::Yymmdd, "pickDate"));
}

void addOthers(std::vector<Parameter>& t) {
    // The model name is composed of the model code and the variant letter; both rows
    // carry the same label and fill OthersModelEdit together.
    t.push_back(
        row("Others - Model", "OthersSheet", kModelCodeRegister, kModelCodeBytes, E::Model, ""));
    // The code half above has an empty control, so looking up OthersModelEdit gives this variant
    // row, while looking up the label with its page gives the code row, which comes first.
    t.push_back(row("Others - Model", "OthersSheet", kVariantRegister, kVariantBytes, E::Model,
                    "OthersModelEdit"));
    // The version vvvvvv needs three bytes, as identification reads it: two would keep only
    // the high register, which holds nothing but the pad byte and the top digits.
    t.push_back(row("Others - Software Version", "OthersSheet", kFirmwareVersionRegister,
                    kFirmwareVersionBytes, E::Version, "OthersVersionEdit"));
    // Serial number and password have encodings of their own because Number would lose their
    // leading zeros: 12345 has to show as "0012345" and 42 as "0042".
    t.push_back(row("Others - Serial Number", "OthersSheet", kIdentitySerialNumberRegister,
                    kIdentitySerialNumberBytes, E::SevenDigits, "OthersSerialEdit"));
    t.push_back(
        row("Others - Password", "OthersSheet", 168, 2, E::FourDigits, "OthersPasswordEdit"));
    t.push_back(row("Others - Keylock", "OthersSheet", 139, 1, E::Index, "OthersKeylockGroup"));
    t.push_back(row("Others - Tagnumber", "OthersSheet", 170, 3, E::Number, "OthersTagEdit"));
}

// How many choices each choice parameter offers, by control: the device refuses an index
// past them, and the editor's pages offer as many items.
void setChoiceCounts(std::vector<Parameter>& table) {
    // The keys are views of string literals, which live as long as the program, so the static map
    // can hold them without copies.
    static const std::map<std::string_view, int> counts = {
        {"FlowmeterConversionGroup", 3},
        {"TotalUnitGroup", 11},
        {"TotalDecimalsGroup", 4},
        {"TotalKFactorDecimalsGroup", 7},
        {"TotalMultiplyGroup", 4},
        {"TotalAUnitGroup", 11},
        {"TotalADecimalsGroup", 4},
        {"TotalASpanDecimalsGroup", 7},
        {"TotalAMultiplyGroup", 4},
        {"FlowrateUnitGroup", 19},
        {"FlowrateIntervalGroup", 4},
        {"FlowrateDecimalsGroup", 4},
        {"FlowrateKFactorDecimalsGroup", 7},
        {"FlowrateAUnitGroup", 19},
        {"FlowrateAIntervalGroup", 4},
        {"FlowrateADecimalsGroup", 4},
        {"FlowrateASpanDecimalsGroup", 7},
        {"DisplayFunctionGroup", 2},
        {"PowermanagementLCDNewGroup", 6},
        {"DisplayBrightnessGroup", 6},
        {"DisplayBargraphGroup", 2},
        {"FlowmeterSignalGroup", 11},
        {"FlowmeterUnitGroup", 11},
        {"FlowmeterKFactorDecimalsGroup", 7},
        {"FlowmeterAFormulaGroup", 2},
        {"FlowmeterACalibLoGroup", 2},
        {"FlowmeterACalibHiGroup", 2},
        {"LinearisationEnableGroup", 2},
        {"LinearisationDecimalsGroup", 4},
        {"LinearisationAEnableGroup", 2},
        {"AnalogEnableGroup", 2},
        {"PulseDecimalsGroup", 4},
        {"CommunicProtocolGroup", 3},
        {"CommunicSpeedGroup", 7},
        {"CommunicParityGroup", 3},
        {"CommunicDatabitsGroup", 2},
        {"DataLogIntervalGroup", 11},
        {"DataLogDailyGroup", 3},
        {"OthersKeylockGroup", 2},
    };
    for (Parameter& p : table) {
        // Rows of other encodings keep `choices` at 0, which for them means nothing.
        if (p.encoding != E::Index) continue;
        const auto found = counts.find(p.control);
        // A choice row missing from the map gets 0, which leaves no valid index at all, so a new
        // Index row needs an entry above. Both FlowmeterConversionGroup rows find the same entry
        // and get 3.
        p.choices = found == counts.end() ? 0 : found->second;
    }
}

// The order of the add calls is the read order. Moving one renumbers the rows after it and can
// change which of two matching rows a lookup finds first.
std::vector<Parameter> buildTable() {
    std::vector<Parameter> table;
    addLeadingRows(table);
    addTotal(table);
    addFlowrate(table);
    addDisplay(table);
    addFlowmeter(table);
    addLinearisation(table);
    addOutputs(table);
    addModbus(table);
    addDatalogging(table);
    addOthers(table);
    // Numbering waits until all rows are in, so no add function has to know its starting number:
    // the first row gets 1, the last 100.
    for (std::size_t i = 0; i < table.size(); ++i) table[i].row = static_cast<int>(i + 1);
    setChoiceCounts(table);
    return table;
}

}  // namespace

// The local static is built on the first call, and the language makes that safe when several
// threads call at once. Callers share the one table and get no copy.
const std::vector<Parameter>& parameterTable() {
    static const std::vector<Parameter> table = buildTable();
    return table;
}

const Parameter* findParameterByControl(std::string_view control) {
    const auto& table = parameterTable();
    const auto it = std::find_if(table.begin(), table.end(), [&](const Parameter& p) {
        // An empty name must match nothing. Without this test it would match row 1, whose
        // `factorControl` is empty like that of every row that is not a point.
        return !control.empty() && (p.control == control || p.factorControl == control);
    });
    return it == table.end() ? nullptr : &*it;
}

// "Total - Unit" gives rows 3 and 8, for example; an unknown label gives an empty vector.
std::vector<const Parameter*> findParametersByLabel(std::string_view label) {
    std::vector<const Parameter*> found;
    for (const Parameter& p : parameterTable()) {
        if (p.label == label) found.push_back(&p);
    }
    return found;
}

// Takes the first match on the page, so "Others - Model" on OthersSheet gives row 94, the model
// code half.
const Parameter* findParameterByLabel(std::string_view label, std::string_view page) {
    for (const Parameter* p : findParametersByLabel(label)) {
        if (p->page == page) return p;
    }
    return nullptr;
}

// Expects 0 to 14 and does not check it: 0 to 8 give '1' to '9', 9 gives 'A' and 14 gives 'F'.
char pointSuffix(int point) {
    return point < 9 ? static_cast<char>('1' + point) : static_cast<char>('A' + point - 9);
}

}  // namespace tessaline::model
