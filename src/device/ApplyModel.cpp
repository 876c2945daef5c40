/*
 * Switches the window to a model: works out its pages, drops what was read from the device before,
 * asks for the default configuration and ends on the home page. applyModel() leads, and expects
 * the session's CurrentDevice to be filled first, because the datalog flag and the model id come
 * from there.
 */
#include "device/ApplyModel.h"

#include "editor/PageHighlights.h"
#include "editor/Presentation.h"
#include "editor/UnreadMarks.h"
#include "forms/PageControl.h"
#include "forms/TabSheet.h"
#include "model/Device.h"
#include "model/ModelCatalogue.h"

namespace tessaline::device {

namespace {

constexpr const char* kHomeSheet = "ConfigurationSheet";

void showSheets(forms::TDorvelForm& form, const model::SheetVisibility& sheets) {
    for (std::size_t i = 0; i < model::kSheetCount; ++i) {
        const auto sheet = static_cast<model::Sheet>(i);
        // Each sheet is set, to shown or to hidden, so no page of the model before stays behind.
        form.tabSheet(model::sheetName(sheet)).setVisible(sheets.isShown(sheet));
    }
}

void showHome(forms::TDorvelForm& form) {
    forms::TabSheet& home = form.tabSheet(kHomeSheet);
    // Made visible before it becomes active, whatever the model's page set says of it.
    home.setVisible(true);
    form.pageControl("PageControl1").setActivePage(home);
    editor::highlightActivePage(form);
}

}  // namespace

model::SheetVisibility shownSheets(const forms::TDorvelForm& form) {
    model::SheetVisibility sheets;
    for (std::size_t i = 0; i < model::kSheetCount; ++i) {
        const auto sheet = static_cast<model::Sheet>(i);
        sheets.set(sheet, form.tabSheet(model::sheetName(sheet)).visible());
    }
    return sheets;
}

bool applyModel(forms::TDorvelForm& form, const std::string& model, char variant) {
    // The sheets shown now go into the choice, so they are read before showSheets() changes them.
    const model::ModelPages pages = model::pageSetForModel(
        model, variant, form.session().CurrentDevice.hasDatalog(), shownSheets(form));
    form.session().VariantText = pages.variantText;
    // Runtime values, units and unread marks belong to the device shown before and must not appear
    // under the new model.
    form.session().DeviceRuntimeValues.reset();
    form.session().DeviceUnits.reset();
    editor::ClearAllUnread(form);
    showSheets(form, pages.sheets);
    // The record, not the name passed in: callers fill the record first.
    if (!form.session().CurrentDevice.model().empty()) {
        form.DefaultConfigurationWanted.fire(form.session().CurrentDevice.modelId());
    }
    editor::UpdateUnitLabels(form);
    // Comes after the default configuration was asked for, so that values it loads do not count as
    // unsaved changes.
    form.markConfigurationClean();
    showHome(form);
    // An unknown name goes through the same steps; only this result tells the caller.
    return pages.recognised;
}

}  // namespace tessaline::device
