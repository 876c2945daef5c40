#pragma once
// The fifteen tab sheets of the main window that depend on the model (the HOME sheet is
// always shown), and which of them are shown.

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace tessaline::model {

// In page order.
enum class Sheet {
    Runtime,
    Total,
    TotalA,
    Flowrate,
    FlowrateA,
    Display,
    Flowmeter,
    FlowmeterA,
    Linearisation,
    LinearisationA,
    Analog,
    Pulse,
    Communication,
    LogParam,
    Others,
};
constexpr std::size_t kSheetCount = 15;

// The tab sheet's control name, e.g. "TotalASheet".
std::string_view sheetName(Sheet sheet);
// The sheet of a control name; nullopt for any other name ("ConfigurationSheet" included).
std::optional<Sheet> sheetByName(std::string_view name);

class SheetVisibility {
public:
    bool isShown(Sheet sheet) const { return shown_[index(sheet)]; }
    void set(Sheet sheet, bool shown) { shown_[index(sheet)] = shown; }
    void show(Sheet sheet) { set(sheet, true); }
    void hide(Sheet sheet) { set(sheet, false); }
    // Names of the shown sheets, in page order.
    std::vector<std::string_view> shownNames() const;

    bool operator==(const SheetVisibility&) const = default;

private:
    static std::size_t index(Sheet sheet) { return static_cast<std::size_t>(sheet); }
    std::array<bool, kSheetCount> shown_{};
};

}  // namespace tessaline::model
