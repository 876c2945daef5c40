/*
 * Translates between sheets and their control names and lists the names of the shown ones, using
 * the enum value as the index into both the name array and the flags.
 */
#include "model/SheetVisibility.h"

namespace tessaline::model {

namespace {

// Must keep the order of the Sheet enum: an entry out of place would give a sheet another one's
// name.
constexpr std::array<std::string_view, kSheetCount> kNames = {
    "RuntimeSheet",       "TotalSheet",          "TotalASheet",    "FlowrateSheet",
    "FlowrateASheet",     "DisplaySheet",        "FlowmeterSheet", "FlowmeterASheet",
    "LinearisationSheet", "LinearisationASheet", "AnalogSheet",    "PulseSheet",
    "CommunicationSheet", "LogParamSheet",       "OthersSheet",
};

}  // namespace

std::string_view sheetName(Sheet sheet) { return kNames[static_cast<std::size_t>(sheet)]; }

// The match is exact, case included.
std::optional<Sheet> sheetByName(std::string_view name) {
    for (std::size_t i = 0; i < kSheetCount; ++i) {
        if (kNames[i] == name) return static_cast<Sheet>(i);
    }
    return std::nullopt;
}

std::vector<std::string_view> SheetVisibility::shownNames() const {
    std::vector<std::string_view> names;
    for (std::size_t i = 0; i < kSheetCount; ++i) {
        if (shown_[i]) names.push_back(kNames[i]);
    }
    return names;
}

}  // namespace tessaline::model
