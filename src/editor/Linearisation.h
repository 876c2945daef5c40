#pragma once
// How the linearisation tables are shown: each point's position and M-factor edits hold
// the raw integers, the labels beside them the scaled values with the locale's decimal
// separator.

#include <string>
#include <string_view>

#include "forms/Edit.h"
#include "forms/Label.h"
#include "forms/TDorvelForm.h"

namespace tessaline::editor {

// "not used" for a frequency of 0 (or no number), otherwise the frequency with `decimals`
// implied decimals and " Hz": 12345 with 2 decimals is "123.45 Hz".
std::string FrequencyText(std::string_view text, int decimals, char separator);
// "not used" for 0, otherwise hundredths of a percent with " %": 5000 is "50.00 %", 50 is
// "00.50 %".
std::string PercentageText(std::string_view text, char separator);
// The M-factor as one digit, the separator and six digits: 999 is "0.000999".
std::string MFactorText(std::string_view factorText, char separator);

// One row of the pulse-input table; the frequency decimals come from
// LinearisationDecimalsGroup.
void FormatLinearisationEntry(forms::TDorvelForm& form, const forms::Edit& frequency,
                              const forms::Edit& factor, forms::Label& factorLabel,
                              forms::Label& frequencyLabel);
// One row of the analog-input table.
void FormatLinearisationAEntry(forms::TDorvelForm& form, const forms::Edit& percentage,
                               const forms::Edit& factor, forms::Label& factorLabel,
                               forms::Label& percentageLabel);
// Every row of both tables, pulse-input rows first.
void FormatLinearisationEntries(forms::TDorvelForm& form);

// The calculation factor changed: the factor edits of the pulse-input table are rewritten
// as the plain integers their labels show (empty becomes 1, too large 9999999, leading
// zeros go), and the presentation is refreshed.
void LinearisationFactorGroupClick(forms::TDorvelForm& form);

}  // namespace tessaline::editor
