/*
 * Turns two editor forms into display text, parameter by parameter, and reports the pairs whose
 * text differs. A ScratchEditor supplies a form with popups off, set up from another form or from
 * a device and then filled through load, loadFile or show. compareConfigurations takes its
 * parameter list from the left form, renders both sides with presentedValue and keeps the unequal
 * pairs, which changeListText and changeLine put into words. Since text is compared, two values
 * that are displayed alike count as equal.
 */
#include "app/ConfigurationCompare.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "device/ApplyModel.h"
#include "device/WritePlan.h"
#include "editor/ConfigurationCollect.h"
#include "editor/ConfigurationLoad.h"
#include "editor/EditorBinding.h"
#include "editor/Presentation.h"
#include "files/ConfigurationSnapshot.h"
#include "files/ConfigurationWriter.h"
#include "forms/DatePicker.h"
#include "forms/Edit.h"
#include "forms/Label.h"
#include "forms/RadioGroup.h"
#include "forms/TabSheet.h"
#include "forms/TimePicker.h"
#include "ini/AtomicFile.h"
#include "ini/IniFile.h"
#include "model/Device.h"
#include "model/ModelCatalogue.h"
#include "model/RegisterEncoding.h"
#include "model/SheetVisibility.h"

namespace tessaline::app {

namespace {

// Both constructors call this in their initialiser lists, so the handlers are connected before a
// device, a page or a value is put into the form.
std::unique_ptr<forms::TDorvelForm> makeEditor(Ui& ui) {
    auto form = std::make_unique<forms::TDorvelForm>(ui);
    form->ShowPopups = false;
    editor::connectEditorHandlers(*form);
    return form;
}

bool sameLetters(std::string_view a, std::string_view b) {
    // The sizes are compared first because this form of std::equal takes the second range to be as
    // long as the first. The casts matter too: std::tolower is undefined for a negative char.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// The label beside an edit named "<stem>Edit": "<stem>ValueLabel", "<stem>UnitLabel".
// Names differ in case here and there ("CutOff", "Cutoff").
const forms::Label* besideLabel(const forms::TDorvelForm& form, const std::string& edit,
                                std::string_view suffix) {
    if (!edit.ends_with("Edit")) return nullptr;
    // The four letters of "Edit" are cut off and the suffix takes their place: "CutOffEdit" with
    // "UnitLabel" looks for "CutOffUnitLabel" and also finds "CutoffUnitLabel". The first match
    // wins; null means there is no such label.
    const std::string name = edit.substr(0, edit.size() - 4) + std::string(suffix);
    for (const forms::Control* c : form.controls()) {
        if (c->kind() == forms::ControlKind::Label && sameLetters(c->name(), name))
            return static_cast<const forms::Label*>(c);
    }
    return nullptr;
}

std::string editValue(const forms::TDorvelForm& form, const std::string& name) {
    const forms::Label* value = besideLabel(form, name, "ValueLabel");
    // A value label takes precedence over the edit's own text, even when its caption is empty. A
    // unit is added only if it has a caption, so "2.50" beside "m3" becomes "2.50 m3".
    std::string text = value ? value->caption() : form.edit(name).text();
    const forms::Label* unit = besideLabel(form, name, "UnitLabel");
    if (unit && !unit->caption().empty()) text += " " + unit->caption();
    return text;
}

std::string controlValue(const forms::TDorvelForm& form, const std::string& name) {
    const forms::Control& c = form.control(name);
    switch (c.kind()) {
        case forms::ControlKind::RadioGroup: {
            const std::string text = form.radioGroup(name).itemText();
            // A group without a selected text still needs something visible in a line such as
            // "Unit: (none) -> L".
            return text.empty() ? "(none)" : text;
        }
        case forms::ControlKind::TimePicker:
            return editor::timeOfDayText(form.timePicker(name).time());
        case forms::ControlKind::DatePicker:
            return model::dateText(form.datePicker(name).date());
        case forms::ControlKind::Edit:
            return editValue(form, name);
        default:
            return c.caption();
    }
}

// Identity rows, and the device clock (time and date) that runs on by itself.
bool isConfiguration(const model::Parameter& p) {
    using E = model::Encoding;
    // A parameter without a control has nothing on the form to be rendered from.
    if (p.control.empty() || p.control == "pickTime" || p.control == "pickDate") return false;
    return p.encoding != E::Model && p.encoding != E::Version && p.encoding != E::SevenDigits;
}

}  // namespace

// Copies the device, tab visibility, variant text and file name, but no values; those come with
// load or show. The visibility has to match because comparedParameters skips parameters on hidden
// tabs.
ScratchEditor::ScratchEditor(Ui& ui, const forms::TDorvelForm& like)
    : form_(makeEditor(ui)), model_(like.session().CurrentDevice.model()) {
    form_->session().CurrentDevice = like.session().CurrentDevice;
    const model::SheetVisibility sheets = device::shownSheets(like);
    for (std::size_t i = 0; i < model::kSheetCount; ++i) {
        const auto sheet = static_cast<model::Sheet>(i);
        form_->tabSheet(model::sheetName(sheet)).setVisible(sheets.isShown(sheet));
    }
    form_->session().VariantText = like.session().VariantText;
    form_->IniFileName = like.IniFileName;
    editor::UpdateUnitLabels(*form_);
}

// The session gets its device before applyModel works on the form. model_ comes from the same
// device and is what later loads are checked against.
ScratchEditor::ScratchEditor(Ui& ui, const model::Device& device)
    : form_(makeEditor(ui)), model_(device.model()) {
    form_->session().CurrentDevice = device;
    device::applyModel(*form_, model_, 0);
}

std::optional<std::string> ScratchEditor::load(std::string_view text) {
    return loaded(editor::LoadConfigurationText(*form_, text, model_));
}

std::optional<std::string> ScratchEditor::show(const model::ConfigurationValues& values) {
    return loaded(editor::LoadConfigurationValues(*form_, values, model_));
}

// Common end of load and show: nothing means success, a text is the reason for refusal. Labels and
// values are refreshed only after a successful load, so a caller should not compare a form whose
// load was refused.
std::optional<std::string> ScratchEditor::loaded(const editor::LoadOutcome& outcome) {
    switch (outcome.result) {
        case editor::LoadResult::Loaded:
            editor::UpdateUnitLabels(*form_);
            editor::UpdateValues(*form_);
            return std::nullopt;
        case editor::LoadResult::NotForModel:
            return "the configuration is not valid for this model (" + model_ + ")";
        case editor::LoadResult::InvalidTime:
            return outcome.message;
    }
    return std::nullopt;
}

// Both kinds of failure name the file, since a caller may be handling two of them: "cannot read
// a.cvc: ..." for the read, "a.cvc: ..." for a refusal by load.
std::optional<std::string> ScratchEditor::loadFile(const std::string& file) {
    std::string text;
    std::string error;
    if (ini::readWholeFile(file, text, &error) != ini::ReadStatus::Ok)
        return "cannot read " + file + (error.empty() ? "" : ": " + error);
    if (auto refusal = load(text)) return file + ": " + *refusal;
    return std::nullopt;
}

std::string presentedControlValue(const forms::TDorvelForm& form, const std::string& control) {
    return controlValue(form, control);
}

std::string fileModelId(const std::string& file) {
    std::string text;
    if (ini::readWholeFile(file, text) != ini::ReadStatus::Ok) return {};
    return ini::IniFile::parse(text).valueOr("MODEL", "ID", "");
}

model::Device offlineDeviceOf(const std::string& modelId) {
    const std::string model = files::modelOfId(modelId);
    model::Device device;
    device.setSerialNumber(model::kOfflineDevice);
    device.setModel(model);
    device.setVariant(model::variantOfModelName(model));
    device.setHasDatalog(model.ends_with("-QD"));
    // "T054-P-QD_010203": the revision the file was made for names it in a report.
    const std::size_t mark = modelId.rfind('_');
    // The digits after the last underscore are read as a decimal number: in "T054-P-QD_010203" the
    // mark is at index 9 and "010203" gives 10203. An id without an underscore leaves the revision
    // as the new Device has it.
    if (mark != std::string::npos) device.setRevision(std::atoi(modelId.c_str() + mark + 1));
    return device;
}

std::string presentedValue(const forms::TDorvelForm& form, const model::Parameter& p) {
    // A point has two controls. Joining them, as in "10 / 1.02", makes a change of either one show
    // up as a difference.
    if (p.encoding == model::Encoding::Point)
        return controlValue(form, p.control) + " / " + controlValue(form, p.factorControl);
    return controlValue(form, p.control);
}

// The pointers lead into the model's parameter table and are not owned by the caller. Where
// several parameters share a control, the first eligible one in the table stands for it.
std::vector<const model::Parameter*> comparedParameters(const forms::TDorvelForm& form) {
    std::vector<const model::Parameter*> parameters;
    std::vector<std::string> seen;
    for (const model::Parameter& p : model::parameterTable()) {
        // This test comes before the control is noted as seen, so a parameter on a hidden page
        // does not shut out a later one that has the same control on a visible page.
        if (!isConfiguration(p) || !form.tabSheet(p.page).visible()) continue;
        if (std::find(seen.begin(), seen.end(), p.control) != seen.end()) continue;
        seen.push_back(p.control);
        parameters.push_back(&p);
    }
    return parameters;
}

// The left form alone decides which pages count and supplies the page captions; a tab visible only
// on the right adds nothing. notWritten stays empty here.
std::vector<ChangedParameter> compareConfigurations(const forms::TDorvelForm& left,
                                                    const forms::TDorvelForm& right) {
    std::vector<ChangedParameter> changes;
    for (const model::Parameter* p : comparedParameters(left)) {
        std::string a = presentedValue(left, *p);
        std::string b = presentedValue(right, *p);
        if (a != b)
            changes.push_back(
                {left.tabSheet(p->page).caption(), p->label, std::move(a), std::move(b), p});
    }
    return changes;
}

std::string changeLine(const ChangedParameter& change) {
    // For an unread parameter the values are left out, as the editor's side did not come from the
    // device. This case must precede the general one, which would print both values and give the
    // reason in brackets.
    if (change.notWritten == device::kNotReadReason)
        return change.label + ": not read, not written";
    std::string line = change.label + ": " + change.left + " -> " + change.right;
    if (!change.notWritten.empty()) line += " (not written: " + change.notWritten + ")";
    return line;
}

std::string changeListText(const std::vector<ChangedParameter>& changes,
                           const std::string& leftName, const std::string& rightName) {
    if (changes.empty()) return "No differences: " + leftName + " and " + rightName + " agree.";
    std::string text = leftName + " -> " + rightName + "\r\n";
    std::string page;
    for (const ChangedParameter& change : changes) {
        // A heading is written whenever the page differs from that of the previous change. The
        // changes must therefore arrive grouped by page: Total, Total, Pulse gives two headings,
        // but Total, Pulse, Total gives three.
        if (change.page != page) {
            page = change.page;
            text += "\r\n" + page + "\r\n";
        }
        text += "    " + changeLine(change) + "\r\n";
    }
    return text;
}

}  // namespace tessaline::app
