#pragma once
// Units, decimals and K-factor presentation of the editor: the derived labels, unit
// captions and visible unit choices follow the editor's values.

#include <string>

#include "forms/TDorvelForm.h"

namespace tessaline::editor {

// Recomputes every derived label, visibility and enabled state from the controls.
void UpdateValues(forms::TDorvelForm& form);
// Change handler of the editable controls: marks the configuration as changed, then
// UpdateValues.
void UpdateValuesModified(forms::TDorvelForm& form);
// Unit captions for the applied variant (after a model is applied or offline entry).
void UpdateUnitLabels(forms::TDorvelForm& form);
// A digit string with `decimals` implied decimals, as shown with the locale's separator.
std::string FormatScaled(const std::string& text, int decimals, char separator);
// Display decimals of the current variant.
int FlowrateDecimals(const forms::TDorvelForm& form);
int TotalDecimals(const forms::TDorvelForm& form);

}  // namespace tessaline::editor
