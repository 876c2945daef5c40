#pragma once
// Units, decimals and K-factor presentation of the editor: the derived labels, unit
// captions and visible unit choices follow the editor's values.

#include <string>
#include <string_view>

#include "forms/TDorvelForm.h"

namespace tessaline::editor {

// Panel 1 of the status line while the editor holds changes the device has not seen.
inline constexpr std::string_view kValuesModifiedStatus =
    " Status: values need to be read from or written to the device";

// Recomputes every derived label, visibility and enabled state from the controls. Does
// nothing while the main window's Updating flag is set.
void UpdateValues(forms::TDorvelForm& form);
// Change handler of the editable controls: marks the configuration as changed, then
// UpdateValues.
void UpdateValuesModified(forms::TDorvelForm& form);
// Shows kValuesModifiedStatus, unless the program itself is changing the controls.
void ShowValuesModified(forms::TDorvelForm& form);
// Unit captions for the applied variant (after a model is applied or offline entry).
void UpdateUnitLabels(forms::TDorvelForm& form);
// A digit string with `decimals` implied decimals, as shown with the locale's separator:
// "12345" with 2 gives "123.45", "5" with 3 gives "0.005". An empty or non-numeric text
// counts as 1.
std::string FormatScaled(const std::string& text, int decimals, char separator);
// The same with the separator of the form's locale.
std::string FormatScaled(const forms::TDorvelForm& form, const std::string& text, int decimals);
// The runtime flow rate, total and accumulated total with the decimals the device counts
// them in (RuntimeUnitsShown): the values last read from the device, or 0 without them.
void ShowRuntimeValues(forms::TDorvelForm& form);
// The device now holds the editor's units and decimals (it was read, or written whole):
// runtime values are shown in these from now on.
void TakeDeviceUnits(forms::TDorvelForm& form);
// The units and decimals of the runtime values: the device's, or the editor's while the
// device's are not known.
forms::TDorvelForm::RuntimeUnits RuntimeUnitsShown(const forms::TDorvelForm& form);
// Display decimals of the current variant.
int FlowrateDecimals(const forms::TDorvelForm& form);
int TotalDecimals(const forms::TDorvelForm& form);

}  // namespace tessaline::editor
