#pragma once
// The chosen total unit, flow-rate unit and interval as the editor's unit captions use
// them; setting one also sets every caption that is built from it. The Runtime Values
// page's unit labels (TotalUnitLabel, FlowrateUnitLabel, FlowIntLabel) show them too,
// unless the device's own units are known from its last read: the runtime values are
// the device's, counted in its units.

#include <string>

#include "forms/RadioGroup.h"
#include "forms/TDorvelForm.h"

namespace tessaline::editor {

// The selected item's text of a unit group, empty for "No unit" (in any case or blanks).
std::string UnitItemText(const forms::RadioGroup& group);

std::string TotalUnitText(const forms::TDorvelForm& form);
std::string FlowrateUnitText(const forms::TDorvelForm& form);
std::string IntervalText(const forms::TDorvelForm& form);
// Flow-rate unit + " " + interval, e.g. "L / Min".
std::string RateUnitText(const forms::TDorvelForm& form);

// The runtime page's unit labels: the device's units, or the editor's while none are known.
void ShowRuntimeUnits(forms::TDorvelForm& form);
// TotalUnitLabel, AccTotalUnitLabel and PulseAmountUnitLabel.
void SetTotalUnitText(forms::TDorvelForm& form, const std::string& unit);
// FlowrateUnitLabel, AnalogMinUnitLabel and AnalogMaxUnitLabel.
void SetFlowrateUnitText(forms::TDorvelForm& form, const std::string& unit);
// FlowIntLabel, AnalogMinUnitLabel, AnalogMaxUnitLabel, FlowrateASpanUnitLabel and
// DisplayBargraphUnitLabel.
void SetIntervalText(forms::TDorvelForm& form, const std::string& interval);

}  // namespace tessaline::editor
