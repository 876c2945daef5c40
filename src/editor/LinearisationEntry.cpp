/*
 * Maps a point of either table to the names of its four controls and packs its two texts into the
 * single integer the device takes. The form overload of EntryValue reads the two edits by those
 * names and hands their texts to the text overload, which limits both parts before joining them.
 */
#include "editor/LinearisationEntry.h"

#include <algorithm>

#include "editor/NumberText.h"
#include "forms/Edit.h"
#include "model/RegisterEncoding.h"
#include "model/RegisterMap.h"

namespace tessaline::editor {

namespace {

bool frequency(LinearisationTable table) { return table == LinearisationTable::Frequency; }

// The suffix is one character, so point 9 of the frequency edits is "FrequencyEditA".
std::string pointName(const char* prefix, int point) {
    return prefix + std::string(1, model::pointSuffix(point));
}

}  // namespace

std::string positionEditName(LinearisationTable table, int point) {
    return pointName(frequency(table) ? "FrequencyEdit" : "PercEdit", point);
}

std::string factorEditName(LinearisationTable table, int point) {
    return pointName(frequency(table) ? "FactorEdit" : "FactorAEdit", point);
}

std::string positionLabelName(LinearisationTable table, int point) {
    return pointName(frequency(table) ? "FreqLabel" : "PercLabel", point);
}

std::string factorLabelName(LinearisationTable table, int point) {
    return pointName(frequency(table) ? "MFactorLabel" : "MFactorALabel", point);
}

std::uint32_t MFactorValue(std::string_view factorText) {
    // Only a text that is no number becomes 1; "0" stays 0. The limit is applied in 64 bits,
    // before the cast could cut off high bits.
    const std::uint64_t value = readNumber(factorText).value_or(1);
    return static_cast<std::uint32_t>(std::min<std::uint64_t>(value, kMaxMFactor));
}

std::uint64_t EntryValue(std::string_view factorText, std::string_view positionText) {
    const std::uint64_t position = std::min(numberOrZero(positionText), model::kPointHalfMask);
    // Both parts fit 24 bits here, since 9999999 is below 16777216, and the unchecked dereference
    // relies on that. Factor "999" with position "5000" gives 999 x 16777216 + 5000 = 16760443784.
    return *model::pointValue(MFactorValue(factorText), position);
}

std::uint64_t EntryValue(const forms::TDorvelForm& form, LinearisationTable table, int point) {
    return EntryValue(form.edit(factorEditName(table, point)).text(),
                      form.edit(positionEditName(table, point)).text());
}

}  // namespace tessaline::editor
