#pragma once
// Comparing two configurations of one model parameter by parameter, each value shown as the
// editor shows it: a choice by its text, a number with its decimals and unit, a time, a
// date, a linearisation entry by its position and factor. Each side is held by a window
// model of the editor's pages (the editor itself, or a scratch copy of it that holds a
// snapshot or a file), so both are presented by the editor's own rules.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "editor/ConfigurationLoad.h"
#include "forms/TDorvelForm.h"
#include "model/ConfigurationValues.h"
#include "model/Device.h"
#include "model/RegisterMap.h"

namespace tessaline::app {

// An editor that nobody sees, with the pages, variant and rules of the main window's.
class ScratchEditor {
public:
    // The same device, pages and variant as `like`.
    ScratchEditor(Ui& ui, const forms::TDorvelForm& like);
    // The pages of the device's model (offline, as "Enter offline configuration" shows
    // them).
    ScratchEditor(Ui& ui, const model::Device& device);

    forms::TDorvelForm& form() { return *form_; }

    // Puts a configuration file's text into the editor, as "Load Config." does. Why it
    // could not, or nothing.
    std::optional<std::string> load(std::string_view text);
    std::optional<std::string> loadFile(const std::string& file);
    // Puts a configuration held as values (a snapshot of a read) into the editor, as the
    // file written from them would load.
    std::optional<std::string> show(const model::ConfigurationValues& values);

private:
    std::optional<std::string> loaded(const editor::LoadOutcome& outcome);

    std::unique_ptr<forms::TDorvelForm> form_;
    std::string model_;
};

struct ChangedParameter {
    std::string page;  // the tab's caption, "Total"
    std::string label;
    std::string left;
    std::string right;
    const model::Parameter* parameter = nullptr;
    // Why a write of the editor leaves this parameter alone ("hidden by the unit mode",
    // "not read"); empty when the write sends it.
    std::string notWritten = {};
};

// The configuration parameters of the pages `form` shows, one per control, in read order.
// The device's identity and its running clock (time and date) are left out.
std::vector<const model::Parameter*> comparedParameters(const forms::TDorvelForm& form);

// The compared parameters whose presented values differ, in read order.
std::vector<ChangedParameter> compareConfigurations(const forms::TDorvelForm& left,
                                                    const forms::TDorvelForm& right);

// The parameter's value as the editor shows it.
std::string presentedValue(const forms::TDorvelForm& form, const model::Parameter& parameter);
// One control's value as the editor shows it (a linearisation entry's position or factor).
std::string presentedControlValue(const forms::TDorvelForm& form, const std::string& control);

// The model id a configuration file names in its [MODEL] section; empty when it names none
// or cannot be read.
std::string fileModelId(const std::string& file);
// The device a configuration of `modelId` is edited for offline, as "Enter offline
// configuration" takes it.
model::Device offlineDeviceOf(const std::string& modelId);

// One line per change, "Total - Unit: L -> m3", with "(not written: <reason>)" after a
// change the write leaves alone, or "Total - Unit: not read, not written".
std::string changeLine(const ChangedParameter& change);
// The changes under a heading per page, for the compare window.
std::string changeListText(const std::vector<ChangedParameter>& changes,
                           const std::string& leftName, const std::string& rightName);

}  // namespace tessaline::app
