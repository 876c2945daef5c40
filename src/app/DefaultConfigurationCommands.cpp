/*
 * Carries out the default and factory configuration commands on the current device's model, with
 * questions and success messages only while ShowPopups is set. Loading and saving go through the
 * default file, whereas the factory command fills the editor directly. Each command also settles
 * the display or the modified state that its change affects.
 */
#include "app/DefaultConfigurationCommands.h"

#include "app/DefaultConfiguration.h"
#include "app/FileMessages.h"
#include "editor/ApplyFactoryConfiguration.h"
#include "editor/Presentation.h"
#include "model/Device.h"

namespace tessaline::app {

namespace {

constexpr const char* kDefaultTitle = "Default configuration";

}  // namespace

void loadDefaultConfigurationOfModel(forms::TDorvelForm& form, const FilesContext& files) {
    if (form.session().CurrentDevice.serialNumber() == model::kNoDevice) return;
    // With ShowPopups off the question is skipped and the load goes ahead as if confirmed.
    if (form.ShowPopups && !askYesNo(form,
                                     "Load the default configuration for this model?\r\n"
                                     "Your current configuration will be lost.",
                                     kDefaultTitle)) {
        return;
    }
    switch (LoadDefaultConfiguration(form, files, form.session().CurrentDevice.modelId())) {
        case editor::LoadResult::Loaded:
            editor::UpdateValues(form);
            if (form.ShowPopups) showMessage(form, "Loaded default configuration for this model.");
            break;
        case editor::LoadResult::NotForModel:
            // Unlike the success message, this call does not depend on ShowPopups.
            showMessage(form, "Unable to load default configuration for this model.");
            break;
        case editor::LoadResult::InvalidTime:  // already reported
            break;
    }
}

// Replaces the editor's values without asking. The result is marked as modified, so it counts as
// unsaved until it is stored.
void loadFactoryConfigurationOfModel(forms::TDorvelForm& form) {
    editor::ApplyFactoryConfiguration(form, form.session().CurrentDevice.model());
    form.markConfigurationModified();
}

void saveDefaultConfigurationOfModel(forms::TDorvelForm& form, const FilesContext& files) {
    const std::string modelId = form.session().CurrentDevice.modelId();
    if (!form.ShowPopups) {
        // Only a successful write clears the modified mark, here and in the branch with popups;
        // after a failed one the edits still count as unsaved.
        if (SaveDefaultConfiguration(form, files, modelId)) form.markConfigurationClean();
    } else {
        if (!askYesNo(form,
                      "Save current (offline) configuration as default configuration for this "
                      "model?\r\nThis configuration will be loaded after (offline) model "
                      "selection and restored when you press the \"Default Config.\" button.",
                      kDefaultTitle)) {
            // Declining leaves at once, without the refresh at the end, as nothing has changed.
            return;
        }
        const bool saved = SaveDefaultConfiguration(form, files, modelId);
        if (saved) form.markConfigurationClean();
        showMessage(form, saved ? "Saved new default configuration for this model."
                                : "Unable to save default configuration for this model.");
    }
    // Reached after a failed save as well as a successful one.
    editor::UpdateValues(form);
}

}  // namespace tessaline::app
