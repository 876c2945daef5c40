#pragma once
// Silent correction of the editor's number entries. Nothing is ever reported: an entry
// outside its range becomes the nearest allowed value, an empty one a default, and the
// presentation follows. The digit key filter and the maximum lengths belong to the edits
// themselves (their page descriptions); pasted text bypasses the filter, and a text that
// is not a number reads as 0 here.

#include <cstdint>

#include "forms/Edit.h"
#include "forms/RadioGroup.h"
#include "forms/TDorvelForm.h"

namespace tessaline::editor {

// Leaving an edit.
void CheckEmpty(forms::TDorvelForm& form, forms::Edit& edit);        // "" -> "0"
void CheckEditZero(forms::TDorvelForm& form, forms::Edit& edit);     // 0 -> 1
void CheckEditZero255(forms::TDorvelForm& form, forms::Edit& edit);  // 1 .. 255
// While typing: the bus address stays within 1 .. 247, the reply delay at 15 ms or more
// (and within its two-byte register).
void CheckEditZero247(forms::TDorvelForm& form, forms::Edit& edit);
void CheckEdit15(forms::TDorvelForm& form, forms::Edit& edit);
// A click into a percentage edit that holds "0" empties it for a new value.
void ClearField(forms::TDorvelForm& form, forms::Edit& edit);

// Smallest K-factor (or span) integer for a number of K-factor decimals: 100 at six
// decimals (0.000100), 10 at five (0.00010), 1 otherwise.
std::uint64_t KFactorMinimum(int decimals);
// Leaving a K-factor or span edit: raises it to KFactorMinimum of its own decimals group
// (TotalKFactorEdit and TotalKFactorDecimalsGroup, TotalASpanEdit and
// TotalASpanDecimalsGroup, ..., FlowmeterKFactorEdit and FlowmeterKFactorDecimalsGroup).
void KFactorMinimumRule(forms::TDorvelForm& form, forms::Edit& edit);
inline constexpr auto* TotalCheckEdit = &KFactorMinimumRule;
inline constexpr auto* FlowrateCheckEdit = &KFactorMinimumRule;
inline constexpr auto* FlowmeterCheckEdit = &KFactorMinimumRule;

// Choosing or leaving a K-factor or span decimals group: marks the configuration as
// changed and applies the minimum to the group's edit at once. The Modbus speed group
// shares the Total K-factor's handler, and the (always disabled) calibration group the
// flowmeter's.
void KFactorDecimalsGroupExit(forms::TDorvelForm& form, forms::RadioGroup& group);
inline constexpr auto* TotalKFactorDecimalsGroupExit = &KFactorDecimalsGroupExit;
inline constexpr auto* FlowrateKFactorDecimalsGroupExit = &KFactorDecimalsGroupExit;
inline constexpr auto* FlowmeterKFactorDecimalsGroupExit = &KFactorDecimalsGroupExit;

}  // namespace tessaline::editor
