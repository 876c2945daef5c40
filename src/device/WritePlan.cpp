#include "device/WritePlan.h"

#include <algorithm>
#include <chrono>

#include "device/LinkDeparture.h"
#include "editor/ClockButtons.h"
#include "editor/ConfigurationCollect.h"
#include "editor/ConfigurationLoad.h"
#include "editor/LinearisationEntry.h"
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

using model::kEightDataBits;
using model::kModbusModeAscii;
using model::kModbusModeOff;
using model::kModbusModeRtu;

std::uint64_t largestValue(int bytes) {
    return bytes >= 8 ? UINT64_MAX : (std::uint64_t{1} << (8 * bytes)) - 1;
}

// Reads the values to send from the editor's state, and remembers the first control that
// holds none.
class Source {
public:
    Source(const model::EditorState& state, std::function<std::uint64_t()> deviceClock)
        : state_(state), deviceClock_(std::move(deviceClock)) {}

    const model::EditorState& state() const { return state_; }
    const std::function<std::uint64_t()>& deviceClock() const { return deviceClock_; }
    bool shown(const std::string& control) const { return state_.isShown(control); }
    bool enabled(const std::string& control) const { return state_.isEnabled(control); }
    const std::optional<std::string>& refusal() const { return refusal_; }
    bool unread(const std::string& control) const { return state_.unread(control); }

    void skip(const std::string& control, const std::string& reason) {
        skipped_.push_back({control, reason});
    }
    std::vector<SkippedParameter>& skipped() { return skipped_; }

    std::uint64_t index(const std::string& label, const std::string& group) {
        // A choice is kept as its index, "-1" for none.
        const int index = editor::parseInteger(state_.text(group)).value_or(-1);
        if (index >= 0 || unread(group)) return static_cast<std::uint64_t>(std::max(index, 0));
        refuse(label + " has no choice selected.");
        return 0;
    }

    std::uint64_t number(const std::string& label, const std::string& edit, int bytes) {
        const std::optional<std::uint64_t> value = model::parseDecimal(state_.text(edit));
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

    const model::EditorState& state_;
    std::function<std::uint64_t()> deviceClock_;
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

using model::Parameter;

WriteRow indexRow(Source& s, const Parameter& p) {
    return fixed(p.labelWritten(), p.reg, p.bytes, s.index(p.labelWritten(), p.control), p.control);
}

WriteRow numberRow(Source& s, const Parameter& p) {
    std::uint64_t value = s.number(p.labelWritten(), p.control, p.bytes);
    if (p.zeroSentAsOne && value == 0) value = 1;
    return fixed(p.labelWritten(), p.reg, p.bytes, value, p.control);
}

// A linearisation entry: its index goes to the point select register first.
WriteRow entryRow(Source& s, const Parameter& p) {
    WriteRow row = fixed(
        p.labelWritten(), p.reg, p.bytes,
        editor::EntryValue(s.state().text(p.factorControl), s.state().text(p.control)), p.control);
    row.point = p.point;
    return row;
}

// The device clock, on request only: taken when the row is sent, and not read back.
WriteRow clockRow(Source& s, const Parameter& p) {
    return {p.labelWritten(), p.reg, p.bytes, s.deviceClock(), p.control, -1, {}, false};
}

// A time of day kept as "hh:mm:ss"; midnight when it holds none.
std::chrono::seconds timeOf(const std::string& text) {
    return forms::TimePicker::parse(text).value_or(std::chrono::seconds(0));
}

WriteRow valueRow(Source& s, const Parameter& p) {
    const int bytes = p.writeBytes > 0 ? p.writeBytes : p.bytes;
    switch (p.encoding) {
        case model::Encoding::Index:
            return indexRow(s, p);
        case model::Encoding::Hhmm:
            return fixed(p.labelWritten(), p.reg, bytes,
                         model::hhmmDigits(timeOf(s.state().text(p.control))), p.control);
        case model::Encoding::Yymmdd:
            return fixed(p.labelWritten(), p.reg, bytes, model::yymmddDigits(s.state().date),
                         p.control);
        case model::Encoding::Point:
            return entryRow(s, p);
        default:
            return numberRow(s, p);
    }
}

// Where a page keeps a K-factor (or span) with its decimals beside it, the placeholder goes
// first, then the decimals, then the K-factor itself; the K-factor writes only while its
// box is shown, the decimals only while their group is.
void addKFactor(Source& s, Rows& rows, const Parameter& decimals, const Parameter& kFactor) {
    const bool box = shownOrSkipped(s, kFactor.shownBy, kFactor.control);
    // No placeholder for a K-factor that will not follow it.
    if (box && !s.unread(kFactor.control)) {
        WriteRow placeholder =
            fixed(decimals.placeholderLabel, kFactor.reg, kFactor.bytes, KFactorPlaceholder);
        placeholder.verify = false;
        rows.push_back(std::move(placeholder));
    }
    if (shownOrSkipped(s, decimals.shownBy, decimals.control))
        rows.push_back(indexRow(s, decimals));
    if (box) rows.push_back(numberRow(s, kFactor));
}

// The writes of one page, in the table's order.
Rows pageRows(Source& s, model::Sheet sheet) {
    using model::WriteRule;
    std::vector<const Parameter*> page;
    for (const Parameter& p : model::parameterTable()) {
        if (p.page == model::sheetName(sheet)) page.push_back(&p);
    }
    Rows rows;
    for (std::size_t i = 0; i < page.size(); ++i) {
        const Parameter& p = *page[i];
        switch (p.write) {
            case WriteRule::Value:
                if (!p.placeholderLabel.empty() && i + 1 < page.size()) {
                    addKFactor(s, rows, p, *page[++i]);
                } else if (p.shownBy.empty() || shownOrSkipped(s, p.shownBy, p.control)) {
                    rows.push_back(valueRow(s, p));
                }
                break;
            case WriteRule::ReadOnly:
                s.skip(p.control, "read only");
                break;
            case WriteRule::ByCalibration:
                s.skip(p.control, "set by its calibration button");
                break;
            case WriteRule::IfEntered:
                if (!s.state().text(p.control).empty()) {
                    rows.push_back(valueRow(s, p));
                } else {
                    s.skip(p.control, "no password entered");
                }
                break;
            case WriteRule::OnRequest:
                if (s.state().clockRequested) rows.push_back(clockRow(s, p));
                break;
            case WriteRule::Leading:
            case WriteRule::NotWritten:
            case WriteRule::Sequence:
                break;
        }
    }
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
    using model::ModbusSetting;
    const auto row = [](ModbusSetting setting, std::uint64_t value) {
        const Parameter& p = model::modbusParameter(setting);
        return fixed(p.labelWritten(), p.reg, p.bytes, value, p.control);
    };
    const auto index = [&s](ModbusSetting setting) {
        const Parameter& p = model::modbusParameter(setting);
        return s.index(p.labelWritten(), p.control);
    };
    const Parameter& addressRow = model::modbusParameter(ModbusSetting::Address);
    const std::uint64_t speed = index(ModbusSetting::Speed);
    const std::uint64_t address =
        s.number(addressRow.labelWritten(), addressRow.control, addressRow.bytes);
    const std::uint64_t mode = index(ModbusSetting::Mode);
    const bool rtu = mode == kModbusModeRtu;
    Rows rows{following(row(ModbusSetting::Speed, speed),
                        [speed](TModConfigForm& d) { d.SetSpeedIndex(toolSpeedIndex(speed)); }),
              following(row(ModbusSetting::Address, address), [address](TModConfigForm& d) {
                  d.SetSlaveAddress(static_cast<int>(address));
              })};
    WriteRow modeRow = following(row(ModbusSetting::Mode, mode), [mode](TModConfigForm& d) {
        if (mode == kModbusModeRtu) {
            d.SetFraming(modbus::Framing::Rtu);
            d.SetDataBitsIndex(kEightDataBits);
        }
        if (mode == kModbusModeAscii) d.SetFraming(modbus::Framing::Ascii);
    });
    if (mode != kModbusModeOff) rows.push_back(modeRow);
    if (rtu || s.enabled(model::modbusParameter(ModbusSetting::DataBits).control)) {
        const std::uint64_t bits = rtu ? kEightDataBits : index(ModbusSetting::DataBits);
        rows.push_back(following(row(ModbusSetting::DataBits, bits), [bits](TModConfigForm& d) {
            d.SetDataBitsIndex(static_cast<int>(bits));
        }));
    }
    const std::uint64_t parity = index(ModbusSetting::Parity);
    rows.push_back(following(row(ModbusSetting::Parity, parity), [parity](TModConfigForm& d) {
        d.SetParityIndex(static_cast<int>(parity));
    }));
    if (mode == kModbusModeOff) rows.push_back(modeRow);
    return rows;
}

struct GroupWriter {
    model::Sheet sheet;
    bool marksControls;
};

// The device's page order; the Modbus page comes last, so that its new settings affect
// nothing but the rest of its own group and the closing runtime read.
constexpr GroupWriter kGroupWriters[] = {
    {model::Sheet::Total, false},         {model::Sheet::TotalA, false},
    {model::Sheet::Flowrate, false},      {model::Sheet::FlowrateA, false},
    {model::Sheet::Display, false},       {model::Sheet::Flowmeter, false},
    {model::Sheet::FlowmeterA, false},    {model::Sheet::Linearisation, true},
    {model::Sheet::LinearisationA, true}, {model::Sheet::Analog, false},
    {model::Sheet::Pulse, false},         {model::Sheet::LogParam, true},
    {model::Sheet::Others, true},         {model::Sheet::Communication, true},
};

bool isClock(const std::string& control) {
    const Parameter* p = model::findParameterByControl(control);
    return p && p->write == model::WriteRule::OnRequest;
}

// A row whose value a read could not fetch: the 0 in its place is nobody's choice. A
// linearisation entry goes only when both its halves were read (or entered). The device
// clock is sent only on request, and then whatever the read found.
bool unreadRow(Source& s, const WriteRow& row) {
    if (row.control.empty() || isClock(row.control)) return false;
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
    return planWrite(editor::editorState(form), [&form] { return editor::deviceClockValue(form); });
}

WritePlan planWrite(const model::EditorState& state, std::function<std::uint64_t()> deviceClock) {
    Source source(state, std::move(deviceClock));
    WritePlan plan;
    // The communication delay and the flowmeter's unit type go before any page.
    for (const Parameter& p : model::parameterTable()) {
        if (p.write == model::WriteRule::Leading && state.isShown(p.page))
            plan.leading.push_back(valueRow(source, p));
    }
    for (const GroupWriter& writer : kGroupWriters) {
        if (!state.isShown(std::string(model::sheetName(writer.sheet)))) continue;
        Rows rows = writer.sheet == model::Sheet::Communication ? modbusGroup(source)
                                                                : pageRows(source, writer.sheet);
        plan.groups.push_back(
            {std::string(model::sheetName(writer.sheet)), writer.marksControls, std::move(rows)});
    }
    leaveOutUnread(source, plan.leading);
    for (WriteGroup& group : plan.groups) leaveOutUnread(source, group.rows);
    plan.refusal = source.refusal();
    plan.skipped = std::move(source.skipped());
    return plan;
}

}  // namespace tessaline::device
