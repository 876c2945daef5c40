/*
 * Lets the user pick a file, loads it for the current model and reports how that went. Only a
 * successful load refreshes the display and records the file's path. The two failures are told
 * whatever ShowPopups says, and a cancelled dialog ends the command with nothing changed.
 */
#include "files/LoadConfigCommand.h"

#include "editor/Presentation.h"
#include "files/ConfigurationReader.h"
#include "files/FileMessages.h"
#include "model/Device.h"

namespace tessaline::files {

void LoadConfigButtonClick(forms::TDorvelForm& form) {
    const auto file = form.ui().openFileDialog({.title = "Load Unit Values from file...",
                                                .filter = "Configuration (*.cvc)|*.cvc|"
                                                          "All files (*.*)|*.*",
                                                .defaultExt = "cvc",
                                                .initialDir = "",
                                                .fileName = "*.cvc"});
    if (!file) return;
    // The last argument is false because this is an ordinary configuration, not a default file.
    const LoadOutcome outcome =
        LoadConfigurationFile(form, *file, form.session().CurrentDevice.model(), false);
    switch (outcome.result) {
        case LoadResult::Loaded:
            editor::UpdateValues(form);
            // The path is recorded before the hook runs, so command states that depend on it are
            // worked out from the new file.
            form.LoadedConfigurationFile = *file;
            // The hook is optional, so it is tested before the call.
            if (form.hooks.updateCommandStates) form.hooks.updateCommandStates();
            // A partial file is told whatever the pop-ups: the editor is not all the file's.
            if (const auto kept = keptValuesText(outcome)) {
                showMessage(form, "Loaded configuration. " + *kept);
            } else if (form.ShowPopups) {
                showMessage(form, "Loaded configuration.");
            }
            break;
        case LoadResult::NotForModel:
            showMessage(form, "Selected file is not valid for this model.");
            break;
        case LoadResult::InvalidTime:
            reportLoadError(form, outcome);
            break;
    }
}

}  // namespace tessaline::files
