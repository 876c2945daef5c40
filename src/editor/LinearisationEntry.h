#pragma once
// The linearisation tables: fifteen points, each a position (an input frequency on the
// pulse-input page, a percentage of the input range on the analog-input page) and an
// M-factor, the correction of the K-factor there as a fixed-point number with six
// decimals (1000000 = 1.000000, no correction).
//
// On the device each point is one 48-bit value behind a window: the point index (0 for
// point 1 .. 14 for point F) is written to the select register, then the value register
// is read or written. The low 24 bits hold the position, the high 24 bits the M-factor.

#include <cstdint>
#include <string>
#include <string_view>

#include "forms/TDorvelForm.h"

namespace tessaline::editor {

enum class LinearisationTable {
    Frequency,   // LinearisationSheet: FrequencyEdit, FactorEdit, FreqLabel, MFactorLabel
    Percentage,  // LinearisationASheet: PercEdit, FactorAEdit, PercLabel, MFactorALabel
};

// The controls of point 0..14 (suffix "1" .. "9", "A" .. "F").
std::string positionEditName(LinearisationTable table, int point);
std::string factorEditName(LinearisationTable table, int point);
std::string positionLabelName(LinearisationTable table, int point);
std::string factorLabelName(LinearisationTable table, int point);

// Largest M-factor integer the table holds (9.999999).
constexpr std::uint32_t kMaxMFactor = 9999999;
// The M-factor a factor text stands for: 1 when it is empty or not a number, at most
// kMaxMFactor. The M-factor label shows this value, and this is what is sent.
std::uint32_t MFactorValue(std::string_view factorText);

// The point's value as sent to the device: M-factor x 2^24 + position. The M-factor is
// MFactorValue of the factor text; a position that is not a number counts as 0 and one
// that does not fit its 24 bits as the largest that does.
std::uint64_t EntryValue(std::string_view factorText, std::string_view positionText);
// The same from point `point` of a table of the main window. Reading splits a value with
// model::pointPosition and model::pointFactor.
std::uint64_t EntryValue(const forms::TDorvelForm& form, LinearisationTable table, int point);

}  // namespace tessaline::editor
