#include "app/LoadConfigCommand.h"

#include "app/FileMessages.h"
#include "editor/ConfigurationLoad.h"
#include "editor/Presentation.h"
#include "files/WholeFile.h"
#include "model/Device.h"

namespace tessaline::app {

namespace {

// With a device identified the editor's configuration is there to be written to it, so a
// file cut short or short of values stays out; offline (nothing to write to) it loads as
// any file does, its missing values keeping what the editor holds.
bool refusedForWriting(forms::TDorvelForm& form, const std::string& file) {
    const std::int32_t serial = form.session().CurrentDevice.serialNumber();
    if (serial == model::kNoDevice || serial == model::kOfflineDevice) return false;
    const std::optional<std::string> refusal = files::refusalToWrite(file);
    if (!refusal) return false;
    form.ui().messageBox(*refusal + ". The file was not loaded.", kProgramTitle, MsgIcon::Error,
                         MsgButtons::Ok);
    return true;
}

}  // namespace

void chooseAndLoadConfiguration(forms::TDorvelForm& form) {
    const auto file = form.ui().openFileDialog({.title = "Load Unit Values from file...",
                                                .filter = "Configuration (*.cvc)|*.cvc|"
                                                          "All files (*.*)|*.*",
                                                .defaultExt = "cvc",
                                                .initialDir = "",
                                                .fileName = "*.cvc"});
    if (!file || refusedForWriting(form, *file)) return;
    const editor::LoadOutcome outcome =
        editor::LoadConfigurationFile(form, *file, form.session().CurrentDevice.model(), false);
    switch (outcome.result) {
        case editor::LoadResult::Loaded:
            editor::UpdateValues(form);
            form.LoadedConfigurationFile = *file;
            form.EditorOrigin = {form.session().CurrentDevice.model(), -1};
            form.ConnectionChanged.fire();
            // A partial file is told whatever the pop-ups: the editor is not all the file's.
            if (const auto kept = editor::keptValuesText(outcome)) {
                showMessage(form, "Loaded configuration. " + *kept);
            } else if (form.ShowPopups) {
                showMessage(form, "Loaded configuration.");
            }
            break;
        case editor::LoadResult::NotForModel:
            showMessage(form, "Selected file is not valid for this model.");
            break;
        case editor::LoadResult::InvalidTime:
            reportLoadError(form, outcome);
            break;
    }
}

}  // namespace tessaline::app
