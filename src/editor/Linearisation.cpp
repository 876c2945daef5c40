/*
 * Turns the raw integers in the position and M-factor edits into the captions beside them. The
 * text functions work on strings alone. The row functions add what the form knows, the locale's
 * separator and the frequency decimals, and formatTable runs one of them for each point of a
 * table. UpdateValues refreshes both tables through FormatLinearisationEntries, while
 * LinearisationFactorGroupClick rewrites factor edits first and then asks for that refresh.
 */
#include "editor/Linearisation.h"

#include <algorithm>

#include "editor/LinearisationEntry.h"
#include "editor/NumberText.h"
#include "editor/Presentation.h"
#include "editor/UpdatingGuard.h"
#include "forms/RadioGroup.h"
#include "model/DeviceRegisters.h"

namespace tessaline::editor {

namespace {

constexpr const char* kNotUsed = "not used";
constexpr int kMFactorDecimals = 6;
constexpr int kPercentageDecimals = 2;

void formatTable(forms::TDorvelForm& form, LinearisationTable table) {
    for (int point = 0; point < model::kPointCount; ++point) {
        const forms::Edit& position = form.edit(positionEditName(table, point));
        const forms::Edit& factor = form.edit(factorEditName(table, point));
        forms::Label& factorLabel = form.label(factorLabelName(table, point));
        forms::Label& positionLabel = form.label(positionLabelName(table, point));
        if (table == LinearisationTable::Frequency)
            FormatLinearisationEntry(form, position, factor, factorLabel, positionLabel);
        else
            FormatLinearisationAEntry(form, position, factor, factorLabel, positionLabel);
    }
}

}  // namespace

std::string FrequencyText(std::string_view text, int decimals, char separator) {
    const std::uint64_t frequency = numberOrZero(text);
    // The raw integer is tested, before scaling: 1 with 2 decimals is still a used point and shows
    // "0.01 Hz".
    if (frequency == 0) return kNotUsed;
    return insertDecimalSeparator(frequency, decimals, separator) + " Hz";
}

std::string PercentageText(std::string_view text, char separator) {
    const std::uint64_t percentage = numberOrZero(text);
    if (percentage == 0) return kNotUsed;
    // At least two digits stand before the separator, so 50 is padded to "0050" and split as
    // "00.50", while 10000 needs no padding and gives "100.00".
    return insertDecimalSeparator(percentage, kPercentageDecimals, separator, 2) + " %";
}

std::string MFactorText(std::string_view factorText, char separator) {
    return insertDecimalSeparator(MFactorValue(factorText), kMFactorDecimals, separator);
}

void FormatLinearisationEntry(forms::TDorvelForm& form, const forms::Edit& frequency,
                              const forms::Edit& factor, forms::Label& factorLabel,
                              forms::Label& frequencyLabel) {
    const char separator = form.ui().decimalSeparator();
    // The item index is itself the number of decimals. A negative index is raised to 0, which
    // shows the frequency without a separator.
    const int decimals = std::max(form.radioGroup("LinearisationDecimalsGroup").itemIndex(), 0);
    frequencyLabel.setCaption(FrequencyText(frequency.text(), decimals, separator));
    factorLabel.setCaption(MFactorText(factor.text(), separator));
}

void FormatLinearisationAEntry(forms::TDorvelForm& form, const forms::Edit& percentage,
                               const forms::Edit& factor, forms::Label& factorLabel,
                               forms::Label& percentageLabel) {
    const char separator = form.ui().decimalSeparator();
    percentageLabel.setCaption(PercentageText(percentage.text(), separator));
    factorLabel.setCaption(MFactorText(factor.text(), separator));
}

void FormatLinearisationEntries(forms::TDorvelForm& form) {
    formatTable(form, LinearisationTable::Frequency);
    formatTable(form, LinearisationTable::Percentage);
}

// The factor is taken from the edit through the same rule that makes its label, so the
// result does not depend on whether the label has been refreshed yet.
void LinearisationFactorGroupClick(forms::TDorvelForm& form) {
    if (form.Updating) return;
    // Has to come before the guard, because ShowValuesModified does nothing while Updating is set.
    ShowValuesModified(form);
    {
        // Keeps Updating set during the rewrites, so UpdateValues does not run once per edit. The
        // block ends before the call below, which would otherwise return at once.
        UpdatingGuard updating(form);
        for (int point = 0; point < model::kPointCount; ++point) {
            forms::Edit& factor = form.edit(factorEditName(LinearisationTable::Frequency, point));
            factor.setText(std::to_string(MFactorValue(factor.text())));
        }
    }
    UpdateValues(form);
}

}  // namespace tessaline::editor
