#include "editor/UnitTexts.h"

#include <algorithm>
#include <cctype>

#include "forms/Label.h"

namespace tessaline::editor {

namespace {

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

std::string UnitItemText(const forms::RadioGroup& group) {
    std::string text = group.itemText();
    return trimmedLower(text) == "no unit" ? std::string() : text;
}

std::string TotalUnitText(const forms::TDorvelForm& form) {
    return form.label("TotalUnitLabel").caption();
}

std::string FlowrateUnitText(const forms::TDorvelForm& form) {
    return form.label("FlowrateUnitLabel").caption();
}

std::string IntervalText(const forms::TDorvelForm& form) {
    return form.label("FlowIntLabel").caption();
}

std::string RateUnitText(const forms::TDorvelForm& form) {
    return FlowrateUnitText(form) + " " + IntervalText(form);
}

void SetTotalUnitText(forms::TDorvelForm& form, const std::string& unit) {
    form.label("TotalUnitLabel").setCaption(unit);
    form.label("AccTotalUnitLabel").setCaption(unit);
    form.label("PulseAmountUnitLabel").setCaption(unit + " / pulse");
}

void SetFlowrateUnitText(forms::TDorvelForm& form, const std::string& unit) {
    form.label("FlowrateUnitLabel").setCaption(unit);
    setAnalogUnits(form);
}

void SetIntervalText(forms::TDorvelForm& form, const std::string& interval) {
    form.label("FlowIntLabel").setCaption(interval);
    setAnalogUnits(form);
    const std::string rate = RateUnitText(form);
    form.label("FlowrateASpanUnitLabel").setCaption(rate);
    form.label("DisplayBargraphUnitLabel").setCaption(rate);
}

}  // namespace tessaline::editor
