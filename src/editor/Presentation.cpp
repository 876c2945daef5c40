#include "editor/Presentation.h"

#include <algorithm>

#include "editor/Linearisation.h"
#include "editor/NumberText.h"
#include "editor/UnitBoxes.h"
#include "editor/UnitTexts.h"
#include "editor/UpdatingGuard.h"
#include "editor/ValueLabels.h"
#include "forms/Edit.h"
#include "forms/Label.h"
#include "forms/RadioGroup.h"
#include "model/Device.h"
#include "model/RegisterEncoding.h"
#include "model/RegisterMap.h"

namespace tessaline::editor {

namespace {

constexpr int kTagDigits = 7;

bool analogInput(std::string_view variant) { return variant == "A" || variant == "U"; }

// The display decimals group of the applied variant's page; 0 without a variant.
int displayDecimals(const forms::TDorvelForm& form, const char* analogGroup,
                    const char* pulseGroup) {
    const char* group = analogInput(form.session().VariantText) ? analogGroup
                        : form.session().VariantText == "P"     ? pulseGroup
                                                                : nullptr;
    // The item index serves directly as the number of decimals. A group with a negative index
    // counts as 0.
    return group == nullptr ? 0 : std::max(form.radioGroup(group).itemIndex(), 0);
}

void applyUnitType(forms::TDorvelForm& form) {
    const int type = CurrentUnitType(form);
    // The three boxes share the flowmeter's unit type, so a unit of another type is replaced in
    // all of them in one pass.
    for (const char* box : {"FlowmeterUnitGroupBox", "TotalUnitGroupBox", "FlowrateUnitGroupBox"})
        ApplyUnitType(form, box, type);
    ApplyUnitTypeVisibility(form, type);
}

// The device takes no analog-output filter of 0.
void correctAnalogFilter(forms::TDorvelForm& form) {
    forms::Edit& filter = form.edit("AnalogFilterEdit");
    // An empty text reads as nullopt, which does not equal 0, so an edit that is being retyped is
    // left alone; "0" and "00" become "1".
    if (readNumber(filter.text()) == 0u) filter.setText("1");
    form.label("AnalogFilterValueLabel").setCaption(filter.text());
}

// RTU framing always uses 8 data bits.
void lockDataBitsForRtu(forms::TDorvelForm& form) {
    forms::RadioGroup& dataBits = form.radioGroup("CommunicDatabitsGroup");
    const bool rtu = form.radioGroup("CommunicProtocolGroup").itemIndex() == model::kModbusModeRtu;
    if (rtu) dataBits.setItemIndex(model::kEightDataBits);
    dataBits.setEnabled(!rtu);
}

// The bargraph's full scale is a flow rate, shown as the flow rate is.
void showBargraphSpan(forms::TDorvelForm& form, int flowrateDecimals) {
    // A span of "12345" with 2 flow-rate decimals reads "123.45". An empty edit shows as the
    // smallest step, "0.01", by the rule of FormatScaled.
    form.label("Label41").setCaption(
        FormatScaled(form, form.edit("DisplayBargraphEdit").text(), flowrateDecimals));
}

const char* factorColumnHeading(int calculationFactor) {
    if (calculationFactor == 0) return "M-Factors";
    return calculationFactor == 1 ? "Total K-Factors" : "Flowrate K-Factors";
}

}  // namespace

void UpdateValues(forms::TDorvelForm& form) {
    if (form.Updating) return;
    // The steps below set texts, items and checks, whose handlers may call UpdateValues again;
    // with the flag set those calls return at once.
    UpdatingGuard updating(form);
    const int fd = FlowrateDecimals(form);
    form.label("FlowrateASpanUnitLabel").setCaption(RateUnitText(form));
    UpdateValueLabels(form);
    form.label("FlowmeterKFactorUnitLabel")
        .setCaption("pulses / " + form.radioGroup("FlowmeterUnitGroup").itemText());
    // Comes before the bargraph's unit caption: a unit replaced here can pass through the unit
    // handlers into the flow-rate unit text, and the caption must show the new one.
    applyUnitType(form);
    form.label("DisplayBargraphUnitLabel").setCaption(RateUnitText(form));
    showBargraphSpan(form, fd);
    FormatLinearisationEntries(form);
    correctAnalogFilter(form);
    lockDataBitsForRtu(form);
    form.label("OthersTagLabel")
        .setCaption(
            model::fixedWidthDecimal(numberOrZero(form.edit("OthersTagEdit").text()), kTagDigits));
    ShowRuntimeValues(form);
    form.label("Label7").setCaption(
        factorColumnHeading(form.radioGroup("LinearisationFactorGroup").itemIndex()));
}

void UpdateValuesModified(forms::TDorvelForm& form) {
    // Both calls test Updating themselves, so this handler has no effect while the program is
    // filling the controls.
    ShowValuesModified(form);
    UpdateValues(form);
}

void ShowValuesModified(forms::TDorvelForm& form) {
    if (!form.Updating)
        form.setStatusPanel(forms::TDorvelForm::kStatusPanel, std::string(kValuesModifiedStatus));
}

// The flow-rate unit is kept without "No unit" as everywhere else, and the total unit is
// blanked before the captions are built from it.
void UpdateUnitLabels(forms::TDorvelForm& form) {
    const char variant = form.session().CurrentDevice.variant();
    const bool analog = variant == 'A' || variant == 'U';
    if (analog || variant == 'P') {
        // The letter goes inside the control names: "FlowrateAUnitGroup" for A and U,
        // "FlowrateUnitGroup" for P.
        const std::string page = analog ? "A" : "";
        SetFlowrateUnitText(form, UnitItemText(form.radioGroup("Flowrate" + page + "UnitGroup")));
        SetIntervalText(form, form.radioGroup("Flowrate" + page + "IntervalGroup").itemText());
        forms::RadioGroup& total = form.radioGroup("Total" + page + "UnitGroup");
        const std::string unit = UnitItemText(total);
        // Brings the visible button into line with the hidden group, whose index may have been set
        // by the program and not by a click.
        SelectUnitButton(form, unitBoxOf(total), total.itemIndex());
        if (analog)
            form.label("TotalASpanUnitLabel").setCaption(unit + " / sec");
        else
            form.label("TotalKFactorUnitLabel").setCaption("pulses / " + unit);
        SetTotalUnitText(form, unit);
    } else {
        // No page belongs to any other variant, so no unit group is read and the present total
        // unit text goes through its setter again.
        SetTotalUnitText(form, TotalUnitText(form));
    }
}

std::string FormatScaled(const std::string& text, int decimals, char separator) {
    return insertDecimalSeparator(readNumber(text).value_or(1), decimals, separator);
}

std::string FormatScaled(const forms::TDorvelForm& form, const std::string& text, int decimals) {
    return FormatScaled(text, decimals, form.ui().decimalSeparator());
}

void ShowRuntimeValues(forms::TDorvelForm& form) {
    const auto values =
        form.session().DeviceRuntimeValues.value_or(forms::TDorvelForm::RuntimeCounts{});
    const forms::TDorvelForm::RuntimeUnits units = RuntimeUnitsShown(form);
    const int fd = units.flowrateDecimals;
    const int td = units.totalDecimals;
    // The count goes through text to share FormatScaled. A converted integer is always a number,
    // so the fallback to 1 cannot apply and a count of 0 with 2 decimals shows "0.00".
    const auto scaled = [&form](std::uint64_t value, int decimals) {
        return FormatScaled(form, std::to_string(value), decimals);
    };
    form.label("FlowrateValueLabel").setCaption(scaled(values.flowRate, fd));
    form.label("TotalValueLabel").setCaption(scaled(values.total, td));
    form.label("AccTotalValueLabel").setCaption(scaled(values.accumulatedTotal, td));
}

void TakeDeviceUnits(forms::TDorvelForm& form) {
    // The editor's unit texts follow its groups through their handlers, which a caller
    // without a window has not run.
    UpdateUnitLabels(form);
    // A snapshot, taken after the unit texts were refreshed above. The order of the values is that
    // of the RuntimeUnits members; the two decimals are both integers, so swapping them would
    // compile unnoticed.
    form.session().DeviceUnits = {FlowrateDecimals(form), TotalDecimals(form),
                                  form.EditorUnitTexts};
    ShowRuntimeUnits(form);
    // Must follow the assignment, because it reads the decimals back through RuntimeUnitsShown.
    ShowRuntimeValues(form);
}

forms::TDorvelForm::RuntimeUnits RuntimeUnitsShown(const forms::TDorvelForm& form) {
    if (form.session().DeviceUnits) return *form.session().DeviceUnits;
    // Until a snapshot exists the result follows the editor's groups, so it can differ from one
    // call to the next.
    return {FlowrateDecimals(form), TotalDecimals(form), form.EditorUnitTexts};
}

int FlowrateDecimals(const forms::TDorvelForm& form) {
    // Variants A and U use the first group and P the second; with any other variant text the
    // result is 0 and neither group is read.
    return displayDecimals(form, "FlowrateADecimalsGroup", "FlowrateDecimalsGroup");
}

int TotalDecimals(const forms::TDorvelForm& form) {
    return displayDecimals(form, "TotalADecimalsGroup", "TotalDecimalsGroup");
}

}  // namespace tessaline::editor
