#include "device/WritePlan.h"

#include <algorithm>
#include <chrono>

#include "device/LinkDeparture.h"
#include "editor/LinearisationEntry.h"
#include "forms/DatePicker.h"
#include "forms/Edit.h"
#include "forms/RadioGroup.h"
#include "forms/TabSheet.h"
#include "forms/TimePicker.h"
#include "link/Framing.h"
#include "linkui/TModConfigForm.h"
#include "model/DeviceRegisters.h"
#include "model/LocalTime.h"
#include "model/RegisterEncoding.h"
#include "model/RegisterMap.h"
#include "model/SheetVisibility.h"

namespace tessaline::device {

namespace {

using Rows = std::vector<WriteRow>;

// "Modbus - Mode": 0 off, 1 RTU, 2 ASCII.
constexpr std::uint64_t kModeOff = 0;
constexpr std::uint64_t kModeRtu = 1;
constexpr std::uint64_t kModeAscii = 2;
// "Modbus - Databits": 0 is 8 bits, for the device and the tool alike.
constexpr int kEightDataBits = 0;

std::uint64_t largestValue(int bytes) {
    return bytes >= 8 ? UINT64_MAX : (std::uint64_t{1} << (8 * bytes)) - 1;
}

// Reads the values to send from the editor, and remembers the first control that holds
// none.
class Source {
public:
    explicit Source(forms::TDorvelForm& form) : form_(form) {}

    forms::TDorvelForm& form() { return form_; }
    bool shown(const std::string& control) const { return form_.control(control).visible(); }
    bool enabled(const std::string& control) const { return form_.control(control).enabled(); }
    const std::optional<std::string>& refusal() const { return refusal_; }
    bool unread(const std::string& control) const {
        return form_.session().UnreadValues.contains(control);
    }

    void skip(const std::string& control, const std::string& reason) {
        skipped_.push_back({control, reason});
    }
    std::vector<SkippedParameter>& skipped() { return skipped_; }

    std::uint64_t index(const std::string& label, const std::string& group) {
        const int index = form_.radioGroup(group).itemIndex();
        if (index >= 0 || unread(group)) return static_cast<std::uint64_t>(std::max(index, 0));
        refuse(label + " has no choice selected.");
        return 0;
    }

    std::uint64_t number(const std::string& label, const std::string& edit, int bytes) {
        const std::optional<std::uint64_t> value = model::parseDecimal(form_.edit(edit).text());
        if (value && *value <= largestValue(bytes)) return *value;
        if (unread(edit)) return 0;  // left out of the plan
        refuse(label + " must hold a whole number from 0 to " +
               std::to_string(largestValue(bytes)) + ".");
        return 0;
    }

private:
    void refuse(const std::string& reason) {
        if (!refusal_) refusal_ = reason + " Nothing was written to the device.";
    }

    forms::TDorvelForm& form_;
    std::optional<std::string> refusal_;
    std::vector<SkippedParameter> skipped_;
};

// Shown, or skipped for the unit mode that hides it.
bool shownOrSkipped(Source& s, const std::string& box, const std::string& control) {
    if (s.shown(box)) return true;
    s.skip(control, kHiddenByUnitModeReason);
    return false;
}

WriteRow fixed(std::string label, int reg, int bytes, std::uint64_t value,
               std::string control = {}) {
    return {std::move(label), reg, bytes, [value] { return value; }, std::move(control), -1, {}};
}

WriteRow indexRow(Source& s, const std::string& label, int reg, int bytes,
                  const std::string& group) {
    return fixed(label, reg, bytes, s.index(label, group), group);
}

WriteRow numberRow(Source& s, const std::string& label, int reg, int bytes,
                   const std::string& edit) {
    return fixed(label, reg, bytes, s.number(label, edit, bytes), edit);
}

// Where a page keeps a K-factor (or span) with its decimals beside it, the placeholder goes
// first, then the decimals, then the K-factor itself; the K-factor writes only while its
// box is shown, the decimals only while their group is.
struct KFactor {
    const char* placeholderLabel;
    const char* decimalsLabel;
    const char* label;
    int reg;
    int decimalsReg;
    const char* box;
    const char* decimalsGroup;
    const char* edit;
};
constexpr int kKFactorBytes = 3;

void addKFactor(Source& s, Rows& rows, const KFactor& k) {
    const bool box = shownOrSkipped(s, k.box, k.edit);
    // No placeholder for a K-factor that will not follow it.
    if (box && !s.unread(k.edit)) {
        WriteRow placeholder = fixed(k.placeholderLabel, k.reg, kKFactorBytes, KFactorPlaceholder);
        placeholder.verify = false;
        rows.push_back(std::move(placeholder));
    }
    if (shownOrSkipped(s, k.decimalsGroup, k.decimalsGroup)) {
        rows.push_back(indexRow(s, k.decimalsLabel, k.decimalsReg, 1, k.decimalsGroup));
    }
    if (box) rows.push_back(numberRow(s, k.label, k.reg, kKFactorBytes, k.edit));
}

// The Total page and its analog-input twin differ only in their controls' names.
struct TotalPage {
    const char* unitGroup;
    const char* decimalsGroup;
    KFactor kFactor;
    const char* multiplyGroup;
};

Rows totalRows(Source& s, const TotalPage& page) {
    Rows rows{indexRow(s, "Total - Unit", 32, 1, page.unitGroup),
              indexRow(s, "Total - Decimals", 33, 1, page.decimalsGroup)};
    addKFactor(s, rows, page.kFactor);
    if (shownOrSkipped(s, page.multiplyGroup, page.multiplyGroup)) {
        rows.push_back(indexRow(s, "Total - Multiply factor", 47, 1, page.multiplyGroup));
    }
    return rows;
}

Rows totalGroup(Source& s) {
    return totalRows(s, {"TotalUnitGroup",
                         "TotalDecimalsGroup",
                         {"Total - K-Factor", "Total - K-Factor Decimals", "Total - K-Factor", 34,
                          37, "TotalKFactorBox", "TotalKFactorDecimalsGroup", "TotalKFactorEdit"},
                         "TotalMultiplyGroup"});
}

Rows totalAGroup(Source& s) {
    return totalRows(s, {"TotalAUnitGroup",
                         "TotalADecimalsGroup",
                         {"Total - Span", "Total - Span Decimals", "Total - Span", 34, 37,
                          "TotalASpanBox", "TotalASpanDecimalsGroup", "TotalASpanEdit"},
                         "TotalAMultiplyGroup"});
}

// The same for the Flow Rate page; only the pulse-input page has pulses and a cut-off.
struct FlowratePage {
    const char* unitGroup;
    const char* intervalGroup;
    const char* decimalsGroup;
    KFactor kFactor;
};

Rows flowrateRows(Source& s, const FlowratePage& page) {
    Rows rows{indexRow(s, "Flowrate - Unit", 48, 1, page.unitGroup),
              indexRow(s, "Flowrate - Interval", 49, 1, page.intervalGroup),
              indexRow(s, "Flowrate - Decimals", 50, 1, page.decimalsGroup)};
    addKFactor(s, rows, page.kFactor);
    return rows;
}

Rows flowrateGroup(Source& s) {
    // The placeholder is reported under the decimals' label on this page.
    Rows rows = flowrateRows(
        s, {"FlowrateUnitGroup",
            "FlowrateIntervalGroup",
            "FlowrateDecimalsGroup",
            {"Flowrate - K-Factor Decimals", "Flowrate - K-Factor Decimals", "Flowrate - K-Factor",
             51, 54, "FlowrateKFactorBox", "FlowrateKFactorDecimalsGroup", "FlowrateKFactorEdit"}});
    rows.push_back(numberRow(s, "Flowrate - Pulses", 55, 1, "FlowratePulsesEdit"));
    rows.push_back(numberRow(s, "Flowrate - Cut-Off", 56, 2, "FlowrateCutoffEdit"));
    return rows;
}

Rows flowrateAGroup(Source& s) {
    return flowrateRows(s,
                        {"FlowrateAUnitGroup",
                         "FlowrateAIntervalGroup",
                         "FlowrateADecimalsGroup",
                         {"Flowrate - Span", "Flowrate - Span Decimals", "Flowrate - Span", 51, 54,
                          "FlowrateASpanBox", "FlowrateASpanDecimalsGroup", "FlowrateASpanEdit"}});
}

Rows displayGroup(Source& s) {
    return {indexRow(s, "Display - Function", 64, 1, "DisplayFunctionGroup"),
            indexRow(s, "Display - LCD New", 80, 1, "PowermanagementLCDNewGroup"),
            indexRow(s, "Display - Brightness", 67, 1, "DisplayBrightnessGroup"),
            indexRow(s, "Display - Bargraph", 58, 1, "DisplayBargraphGroup"),
            numberRow(s, "Display - Ratespan", 59, 4, "DisplayBargraphEdit")};
}

// The unit type ("Flowmeter - Unit type") is written before any page.
Rows flowmeterGroup(Source& s) {
    Rows rows{indexRow(s, "Flowmeter - Signal", 96, 1, "FlowmeterSignalGroup")};
    if (shownOrSkipped(s, "FlowmeterUnitGroupBox", "FlowmeterUnitGroup")) {
        rows.push_back(indexRow(s, "Flowmeter - Unit", 1050, 1, "FlowmeterUnitGroup"));
    }
    addKFactor(
        s, rows,
        {"Flowmeter - K-Factor", "Flowmeter - K-Factor Decimals", "Flowmeter - K-Factor", 1046,
         1049, "FlowmeterKFactorBox", "FlowmeterKFactorDecimalsGroup", "FlowmeterKFactorEdit"});
    return rows;
}

Rows flowmeterAGroup(Source& s) {
    Rows rows{indexRow(s, "Flowmeter - Formula", 98, 1, "FlowmeterAFormulaGroup")};
    if (shownOrSkipped(s, "FlowmeterAFilterBox", "FlowmeterAFilterEdit")) {
        rows.push_back(numberRow(s, "Flowmeter - Filter", 99, 1, "FlowmeterAFilterEdit"));
    }
    if (shownOrSkipped(s, "FlowmeterACutOffBox", "FlowmeterACutOffEdit")) {
        rows.push_back(numberRow(s, "Flowmeter - Cut-off", 100, 2, "FlowmeterACutOffEdit"));
    }
    // The calibration points are the device's own.
    s.skip("FlowmeterACalibLoGroup", "read only");
    s.skip("FlowmeterACalibHiGroup", "read only");
    return rows;
}

// The fifteen entries of a table, reported as "Linearization - Edit1" .. "EditF".
void addEntries(Source& s, Rows& rows, editor::LinearisationTable table) {
    for (int point = 0; point < model::kPointCount; ++point) {
        WriteRow row = fixed("Linearization - Edit" + std::string(1, model::pointSuffix(point)),
                             model::kPointValueRegister, model::kPointValueBytes,
                             editor::EntryValue(s.form(), table, point),
                             editor::positionEditName(table, point));
        row.point = point;
        rows.push_back(std::move(row));
    }
}

Rows linearisationGroup(Source& s) {
    Rows rows{indexRow(s, "Linearization - Enable", 1038, 1, "LinearisationEnableGroup"),
              indexRow(s, "Linearization - Decimals", 1039, 1, "LinearisationDecimalsGroup")};
    addEntries(s, rows, editor::LinearisationTable::Frequency);
    return rows;
}

Rows linearisationAGroup(Source& s) {
    Rows rows{indexRow(s, "Linearization - Enable", 1038, 1, "LinearisationAEnableGroup")};
    addEntries(s, rows, editor::LinearisationTable::Percentage);
    return rows;
}

Rows analogGroup(Source& s) {
    Rows rows{indexRow(s, "Analog Output - Enable", 112, 1, "AnalogEnableGroup"),
              numberRow(s, "Analog Output - Flowrate Min", 113, 3, "AnalogMinEdit"),
              numberRow(s, "Analog Output - Flowrate Max", 116, 3, "AnalogMaxEdit"),
              numberRow(s, "Analog Output - Cut-Off", 119, 2, "AnalogCutoffEdit")};
    // The device takes no filter of 0; it means the shortest one, 1.
    const std::uint64_t filter = s.number("Analog Output - Filter", "AnalogFilterEdit", 1);
    rows.push_back(
        fixed("Analog Output - Filter", 127, 1, filter == 0 ? 1 : filter, "AnalogFilterEdit"));
    s.skip("AnalogTuneMinEdit", "set by its calibration button");
    s.skip("AnalogTuneMaxEdit", "set by its calibration button");
    return rows;
}

Rows pulseGroup(Source& s) {
    return {numberRow(s, "Pulse Output - Width", 128, 1, "PulseWidthEdit"),
            indexRow(s, "Pulse Output - Decimals", 133, 1, "PulseDecimalsGroup"),
            numberRow(s, "Pulse Output - Amount", 130, 3, "PulseAmountEdit")};
}

// Clock times and dates travel as decimal numbers whose digits read hhmm, hhmmss, yymmdd.
std::uint64_t hhmm(std::chrono::seconds time) {
    const auto minutes = static_cast<std::uint64_t>(time.count() / 60);
    return minutes / 60 * 100 + minutes % 60;
}

std::uint64_t hhmmss(std::chrono::seconds time) {
    const auto seconds = static_cast<std::uint64_t>(time.count());
    return hhmm(time) * 100 + seconds % 60;
}

std::uint64_t yymmdd(std::chrono::year_month_day date) {
    const auto year = static_cast<std::uint64_t>(static_cast<int>(date.year()) % 100);
    return year * 10000 + static_cast<unsigned>(date.month()) * 100 +
           static_cast<unsigned>(date.day());
}

// The device clock: the picker's time, or, while the picker is locked to the PC clock, the
// PC's time at the moment of sending, which the picker then shows.
std::uint64_t deviceClockValue(forms::TDorvelForm& form) {
    forms::TimePicker& picker = form.timePicker("pickTime");
    if (picker.enabled()) return hhmmss(picker.time());
    const std::tm now = model::localTime(form.ui().now());
    picker.setTime(std::chrono::hours(now.tm_hour) + std::chrono::minutes(now.tm_min) +
                   std::chrono::seconds(now.tm_sec));
    return hhmmss(picker.time());
}

Rows dataloggingGroup(Source& s) {
    forms::TDorvelForm& form = s.form();
    Rows rows{indexRow(s, "Datalogging - Log Interval", 576, 2, "DataLogIntervalGroup"),
              indexRow(s, "Datalogging - Daily Log", 577, 2, "DataLogDailyGroup"),
              fixed("Datalogging - Daily Hour 1", 578, 2,
                    hhmm(form.timePicker("DataLogDaily1").time()), "DataLogDaily1"),
              fixed("Datalogging - Daily Hour 2", 580, 2,
                    hhmm(form.timePicker("DataLogDaily2").time()), "DataLogDaily2")};
    if (form.TimeResetRequested) {
        rows.push_back({"Datalogging - Time",
                        176,
                        4,
                        [&form] { return deviceClockValue(form); },
                        "pickTime",
                        -1,
                        {},
                        false});
    }
    // Read with four bytes, written with three.
    rows.push_back(fixed("Datalogging - Date", 179, 3, yymmdd(form.datePicker("pickDate").date()),
                         "pickDate"));
    return rows;
}

// The model, version and serial number of this page are the device's own: never written.
Rows othersGroup(Source& s) {
    Rows rows;
    if (!s.form().edit("OthersPasswordEdit").text().empty()) {
        rows.push_back(numberRow(s, "Others - Password", 168, 2, "OthersPasswordEdit"));
    } else {
        s.skip("OthersPasswordEdit", "no password entered");
    }
    rows.push_back(indexRow(s, "Others - Keylock", 139, 1, "OthersKeylockGroup"));
    rows.push_back(numberRow(s, "Others - Tagnumber", 170, 3, "OthersTagEdit"));
    return rows;
}

WriteRow following(WriteRow row, std::function<void(TModConfigForm&)> follow) {
    row.follow = std::move(follow);
    return row;
}

// Each setting is followed on the tool's side at once, so every later transaction uses
// it. The dialog's setters leave the link alone while its settings are locked.
// RTU frames always have 8 data bits: the device runs RTU at 8 bits whatever its data-bits
// register says, so the tool takes RTU and 8 bits together, and the register is written
// with 8 bits as well (its choice is locked in the editor then) so that device and
// configuration files agree. Mode "Off" goes after data bits and parity, the last
// transaction the device answers.
Rows modbusGroup(Source& s) {
    const std::uint64_t speed = s.index("Modbus - Speed", "CommunicSpeedGroup");
    const std::uint64_t address = s.number("Modbus - Bus Address", "CommunicAddressEdit", 1);
    const std::uint64_t mode = s.index("Modbus - Mode", "CommunicProtocolGroup");
    const bool rtu = mode == kModeRtu;
    Rows rows{
        following(fixed("Modbus - Speed", 144, 1, speed, "CommunicSpeedGroup"),
                  [speed](TModConfigForm& d) { d.SetSpeedIndex(toolSpeedIndex(speed)); }),
        following(fixed("Modbus - Bus Address", 145, 1, address, "CommunicAddressEdit"),
                  [address](TModConfigForm& d) { d.SetSlaveAddress(static_cast<int>(address)); })};
    WriteRow modeRow = following(fixed("Modbus - Mode", 146, 1, mode, "CommunicProtocolGroup"),
                                 [mode](TModConfigForm& d) {
                                     if (mode == kModeRtu) {
                                         d.SetFraming(modbus::Framing::Rtu);
                                         d.SetDataBitsIndex(kEightDataBits);
                                     }
                                     if (mode == kModeAscii) d.SetFraming(modbus::Framing::Ascii);
                                 });
    if (mode != kModeOff) rows.push_back(modeRow);
    if (rtu || s.enabled("CommunicDatabitsGroup")) {
        const std::uint64_t bits =
            rtu ? kEightDataBits : s.index("Modbus - Databits", "CommunicDatabitsGroup");
        rows.push_back(
            following(fixed("Modbus - Databits", 1271, 1, bits, "CommunicDatabitsGroup"),
                      [bits](TModConfigForm& d) { d.SetDataBitsIndex(static_cast<int>(bits)); }));
    }
    const std::uint64_t parity = s.index("Modbus - Parity", "CommunicParityGroup");
    rows.push_back(
        following(fixed("Modbus - Parity", 1272, 1, parity, "CommunicParityGroup"),
                  [parity](TModConfigForm& d) { d.SetParityIndex(static_cast<int>(parity)); }));
    if (mode == kModeOff) rows.push_back(modeRow);
    return rows;
}

struct GroupWriter {
    model::Sheet sheet;
    bool marksControls;
    Rows (*rows)(Source&);
};

// The device's page order; the Modbus page comes last, so that its new settings affect
// nothing but the rest of its own group and the closing runtime read.
constexpr GroupWriter kGroupWriters[] = {
    {model::Sheet::Total, false, totalGroup},
    {model::Sheet::TotalA, false, totalAGroup},
    {model::Sheet::Flowrate, false, flowrateGroup},
    {model::Sheet::FlowrateA, false, flowrateAGroup},
    {model::Sheet::Display, false, displayGroup},
    {model::Sheet::Flowmeter, false, flowmeterGroup},
    {model::Sheet::FlowmeterA, false, flowmeterAGroup},
    {model::Sheet::Linearisation, true, linearisationGroup},
    {model::Sheet::LinearisationA, true, linearisationAGroup},
    {model::Sheet::Analog, false, analogGroup},
    {model::Sheet::Pulse, false, pulseGroup},
    {model::Sheet::LogParam, true, dataloggingGroup},
    {model::Sheet::Others, true, othersGroup},
    {model::Sheet::Communication, true, modbusGroup},
};

bool shownSheet(const forms::TDorvelForm& form, model::Sheet sheet) {
    return form.tabSheet(model::sheetName(sheet)).visible();
}

// A row whose value a read could not fetch: the 0 in its place is nobody's choice. A
// linearisation entry goes only when both its halves were read (or entered). The device
// clock is sent only on request, and then whatever the read found.
bool unreadRow(Source& s, const WriteRow& row) {
    if (row.control.empty() || row.control == "pickTime") return false;
    if (s.unread(row.control)) return true;
    if (row.point < 0) return false;
    const model::Parameter* entry = model::findParameterByControl(row.control);
    return entry && s.unread(entry->factorControl);
}

void leaveOutUnread(Source& s, Rows& rows) {
    std::erase_if(rows, [&s](const WriteRow& row) {
        if (!unreadRow(s, row)) return false;
        s.skip(row.control, kNotReadReason);
        return true;
    });
}

}  // namespace

int WritePlan::rowCount() const {
    std::size_t count = leading.size();
    for (const WriteGroup& group : groups) count += group.rows.size();
    return static_cast<int>(count);
}

std::optional<std::string> WritePlan::notWrittenReason(const std::string& control) const {
    const auto sends = [&control](const std::vector<WriteRow>& rows) {
        return std::any_of(rows.begin(), rows.end(),
                           [&control](const WriteRow& row) { return row.control == control; });
    };
    if (sends(leading)) return std::nullopt;
    for (const WriteGroup& group : groups) {
        if (sends(group.rows)) return std::nullopt;
    }
    for (const SkippedParameter& skip : skipped) {
        if (skip.control == control) return skip.reason;
    }
    return "not sent by the write";
}

WritePlan planWrite(forms::TDorvelForm& form) {
    Source source(form);
    WritePlan plan;
    if (shownSheet(form, model::Sheet::Communication)) {
        plan.leading.push_back(
            numberRow(source, "Modbus - Communication Delay", 14, 2, "CommDelayEdit"));
    }
    if (shownSheet(form, model::Sheet::Flowmeter)) {
        plan.leading.push_back(
            indexRow(source, "Flowmeter - Unit type", 1051, 1, "FlowmeterConversionGroup"));
    }
    for (const GroupWriter& writer : kGroupWriters) {
        if (!shownSheet(form, writer.sheet)) continue;
        plan.groups.push_back({std::string(model::sheetName(writer.sheet)), writer.marksControls,
                               writer.rows(source)});
    }
    leaveOutUnread(source, plan.leading);
    for (WriteGroup& group : plan.groups) leaveOutUnread(source, group.rows);
    plan.refusal = source.refusal();
    plan.skipped = std::move(source.skipped());
    return plan;
}

}  // namespace tessaline::device
