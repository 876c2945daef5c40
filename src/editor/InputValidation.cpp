/*
 * Corrects numbers in the edits to what their fields allow, then calls UpdateValues so that the
 * rest of the editor follows. The range checks rewrite the text only when a limit is broken, so a
 * valid entry stays as typed. The K-factor rules take their lower limit from the decimals group
 * paired with the edit.
 */
#include "editor/InputValidation.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <string_view>

#include "editor/NumberText.h"
#include "editor/Presentation.h"

namespace tessaline::editor {

namespace {

// Largest reply delay the device's two-byte register holds.
constexpr std::uint64_t kMaxCommDelay = 65535;
constexpr std::uint64_t kMinCommDelay = 15;
constexpr std::uint64_t kMaxBusAddress = 247;
constexpr std::uint64_t kMaxByte = 255;

struct KFactorPair {
    std::string_view edit;
    std::string_view decimalsGroup;
};

// Order matters: a search by edit takes the first match, so TotalKFactorEdit gets its limit from
// TotalKFactorDecimalsGroup and not from CommunicSpeedGroup further down.
const KFactorPair kKFactorPairs[] = {
    {"TotalKFactorEdit", "TotalKFactorDecimalsGroup"},
    {"TotalASpanEdit", "TotalASpanDecimalsGroup"},
    {"FlowrateKFactorEdit", "FlowrateKFactorDecimalsGroup"},
    {"FlowrateASpanEdit", "FlowrateASpanDecimalsGroup"},
    {"FlowmeterKFactorEdit", "FlowmeterKFactorDecimalsGroup"},
    {"TotalKFactorEdit", "CommunicSpeedGroup"},
    {"FlowmeterKFactorEdit", "FlowmeterACalibHiGroup"},
};

// `member` selects the column to search, so one table serves both directions. A name without a row
// throws, so a new K-factor control needs its pair here first.
const KFactorPair& pairOf(std::string_view name, std::string_view KFactorPair::*member) {
    auto it = std::find_if(std::begin(kKFactorPairs), std::end(kKFactorPairs),
                           [&](const KFactorPair& p) { return p.*member == name; });
    if (it == std::end(kKFactorPairs))
        throw std::logic_error("'" + std::string(name) + "' has no K-factor rule");
    return *it;
}

std::uint64_t valueOf(const forms::Edit& edit) { return numberOrZero(edit.text()); }

// Raises the edit to `minimum` when it holds less; true when it did.
bool raiseTo(forms::Edit& edit, std::uint64_t minimum) {
    if (valueOf(edit) >= minimum) return false;
    edit.setText(std::to_string(minimum));
    return true;
}

bool lowerTo(forms::Edit& edit, std::uint64_t maximum) {
    if (valueOf(edit) <= maximum) return false;
    edit.setText(std::to_string(maximum));
    return true;
}

// At most one limit applies: with a maximum of 255, 300 becomes 255, 0 becomes 1 and 40 stays.
void checkRange(forms::TDorvelForm& form, forms::Edit& edit, std::uint64_t maximum) {
    if (!lowerTo(edit, maximum)) raiseTo(edit, 1);
    UpdateValues(form);
}

}  // namespace

void CheckEmpty(forms::TDorvelForm& form, forms::Edit& edit) {
    if (edit.text().empty()) edit.setText("0");
    UpdateValues(form);
}

void CheckEditZero(forms::TDorvelForm& form, forms::Edit& edit) {
    raiseTo(edit, 1);
    UpdateValues(form);
}

void CheckEditZero255(forms::TDorvelForm& form, forms::Edit& edit) {
    checkRange(form, edit, kMaxByte);
}

void CheckEditZero247(forms::TDorvelForm& form, forms::Edit& edit) {
    checkRange(form, edit, kMaxBusAddress);
}

void CheckEdit15(forms::TDorvelForm& form, forms::Edit& edit) {
    if (!raiseTo(edit, kMinCommDelay)) lowerTo(edit, kMaxCommDelay);
    UpdateValues(form);
}

void ClearField(forms::TDorvelForm&, forms::Edit& edit) {
    if (edit.text() == "0") edit.setText("");
}

// With the index taken as the number of decimals, 100 at six and 10 at five both stand for 0.0001.
// Any other index, including -1 for no selection, gives 1.
std::uint64_t KFactorMinimum(int decimals) {
    if (decimals == 6) return 100;
    return decimals == 5 ? 10 : 1;
}

void KFactorMinimumRule(forms::TDorvelForm& form, forms::Edit& edit) {
    const KFactorPair& pair = pairOf(edit.name(), &KFactorPair::edit);
    raiseTo(edit, KFactorMinimum(form.radioGroup(pair.decimalsGroup).itemIndex()));
    UpdateValues(form);
}

void KFactorDecimalsGroupExit(forms::TDorvelForm& form, forms::RadioGroup& group) {
    ShowValuesModified(form);
    // Only the edit is taken from this group's pair; the rule then looks up the decimals group
    // again by edit, so a change in FlowmeterACalibHiGroup is checked against
    // FlowmeterKFactorDecimalsGroup.
    KFactorMinimumRule(form, form.edit(pairOf(group.name(), &KFactorPair::decimalsGroup).edit));
}

}  // namespace tessaline::editor
