#pragma once
// The chosen total unit, flow-rate unit and interval as the editor's unit captions use
// them. The main window keeps each in the Runtime Values label that shows it
// (TotalUnitLabel, FlowrateUnitLabel, FlowIntLabel), so they cannot drift apart from what
// the user sees; setting one also sets every caption that is built from it.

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

// TotalUnitLabel, AccTotalUnitLabel and PulseAmountUnitLabel.
void SetTotalUnitText(forms::TDorvelForm& form, const std::string& unit);
// FlowrateUnitLabel, AnalogMinUnitLabel and AnalogMaxUnitLabel.
void SetFlowrateUnitText(forms::TDorvelForm& form, const std::string& unit);
// FlowIntLabel, AnalogMinUnitLabel, AnalogMaxUnitLabel, FlowrateASpanUnitLabel and
// DisplayBargraphUnitLabel.
void SetIntervalText(forms::TDorvelForm& form, const std::string& interval);

}  // namespace tessaline::editor
