/*
 * Keeps the chosen unit and interval texts in the form's EditorUnitTexts and rebuilds the captions
 * made from them. Each setter stores its text first and refreshes the labels afterwards, because
 * the refresh reads the stored texts back instead of taking them as arguments. The runtime labels
 * all go through ShowRuntimeUnits, where the device's units win over the editor's.
 */
#include "editor/UnitTexts.h"

#include <algorithm>
#include <cctype>

#include "forms/Label.h"

namespace tessaline::editor {

namespace {

// For the right end, base() of the reverse search is the position just past the last non-blank, so
// the erase keeps that character. The casts to unsigned char are needed because isspace and
// tolower are undefined for negative values.
std::string trimmedLower(std::string text) {
    auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
    text.erase(text.begin(), std::find_if_not(text.begin(), text.end(), blank));
    text.erase(std::find_if_not(text.rbegin(), text.rend(), blank).base(), text.end());
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

void setAnalogUnits(forms::TDorvelForm& form) {
    const std::string rate = RateUnitText(form);
    form.label("AnalogMinUnitLabel").setCaption(rate);
    form.label("AnalogMaxUnitLabel").setCaption(rate);
}

}  // namespace

// Only the comparison uses the trimmed lower-case copy: " No Unit " gives an empty string, while
// any other item comes back with its case and blanks unchanged.
std::string UnitItemText(const forms::RadioGroup& group) {
    std::string text = group.itemText();
    return trimmedLower(text) == "no unit" ? std::string() : text;
}

std::string TotalUnitText(const forms::TDorvelForm& form) { return form.EditorUnitTexts.total; }

std::string FlowrateUnitText(const forms::TDorvelForm& form) {
    return form.EditorUnitTexts.flowrate;
}

std::string IntervalText(const forms::TDorvelForm& form) { return form.EditorUnitTexts.interval; }

void ShowRuntimeUnits(forms::TDorvelForm& form) {
    const forms::TDorvelForm::UnitTexts& units =
        form.session().DeviceUnits ? form.session().DeviceUnits->texts : form.EditorUnitTexts;
    form.label("TotalUnitLabel").setCaption(units.total);
    form.label("AccTotalUnitLabel").setCaption(units.total);
    form.label("FlowrateUnitLabel").setCaption(units.flowrate);
    form.label("FlowIntLabel").setCaption(units.interval);
}

std::string RateUnitText(const forms::TDorvelForm& form) {
    return FlowrateUnitText(form) + " " + IntervalText(form);
}

void SetTotalUnitText(forms::TDorvelForm& form, const std::string& unit) {
    form.EditorUnitTexts.total = unit;
    ShowRuntimeUnits(form);
    // This caption follows the editor's unit even when the device's units are known, e.g. "L /
    // pulse" for "L".
    form.label("PulseAmountUnitLabel").setCaption(unit + " / pulse");
}

void SetFlowrateUnitText(forms::TDorvelForm& form, const std::string& unit) {
    form.EditorUnitTexts.flowrate = unit;
    ShowRuntimeUnits(form);
    setAnalogUnits(form);
}

void SetIntervalText(forms::TDorvelForm& form, const std::string& interval) {
    form.EditorUnitTexts.interval = interval;
    ShowRuntimeUnits(form);
    setAnalogUnits(form);
    const std::string rate = RateUnitText(form);
    form.label("FlowrateASpanUnitLabel").setCaption(rate);
    form.label("DisplayBargraphUnitLabel").setCaption(rate);
}

}  // namespace tessaline::editor
