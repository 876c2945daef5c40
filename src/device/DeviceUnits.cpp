#include "device/DeviceUnits.h"

#include <array>
#include <set>
#include <string_view>

#include "device/ParameterControls.h"
#include "editor/EditorBinding.h"
#include "editor/Presentation.h"
#include "editor/UnitTexts.h"
#include "forms/TabSheet.h"
#include "model/LocalTime.h"
#include "model/RegisterMap.h"
#include "model/SheetVisibility.h"

namespace tessaline::device {

namespace {

// The controls whose values decide the runtime units. The parameter table reads the unit
// type first, which chooses the unit groups' items.
constexpr std::array<std::string_view, 11> kUnitControls = {
    "FlowmeterConversionGroup", "TotalUnitGroup",        "TotalAUnitGroup",
    "TotalDecimalsGroup",       "TotalADecimalsGroup",   "FlowrateUnitGroup",
    "FlowrateAUnitGroup",       "FlowrateIntervalGroup", "FlowrateAIntervalGroup",
    "FlowrateDecimalsGroup",    "FlowrateADecimalsGroup"};

bool decidesUnits(const model::Parameter& p) {
    for (std::string_view control : kUnitControls)
        if (p.control == control) return true;
    return false;
}

// An editor of its own with the window's device, variant and pages, so that the window's
// editor is left as it is.
void copyPages(const forms::TDorvelForm& from, forms::TDorvelForm& to) {
    to.session().CurrentDevice = from.session().CurrentDevice;
    to.session().VariantText = from.session().VariantText;
    for (std::size_t i = 0; i < model::kSheetCount; ++i) {
        const std::string name(model::sheetName(static_cast<model::Sheet>(i)));
        to.tabSheet(name).setVisible(from.tabSheet(name).visible());
    }
}

}  // namespace

bool readDeviceUnits(forms::TDorvelForm& form, DeviceLink& link) {
    if (form.session().DeviceUnits) return true;
    forms::TDorvelForm units(form.ui());
    units.ShowPopups = false;
    editor::connectEditorHandlers(units);
    copyPages(form, units);
    units.LoadingValues = true;
    const std::chrono::year_month_day today = model::localDate(form.ui().now());
    std::set<std::string> read;
    for (const model::Parameter& p : model::parameterTable()) {
        if (!decidesUnits(p) || !units.tabSheet(p.page).visible() || !read.insert(p.control).second)
            continue;
        std::uint64_t value = 0;
        if (!modbus::succeeded(link.read(p.reg, p.bytes, value))) return false;
        showParameterValue(units, p, value, today);
    }
    if (read.empty()) return true;  // no model's pages shown: nothing to count in
    units.LoadingValues = false;
    editor::UpdateValues(units);
    editor::TakeDeviceUnits(units);
    form.session().DeviceUnits = units.session().DeviceUnits;
    editor::ShowRuntimeUnits(form);
    return true;
}

}  // namespace tessaline::device
