/*
 * Opens the save/export dialog and carries out the save: propose a name, ask for the file, ask
 * about unread values, write, report. The dialog settings in the shared FilesContext decide the
 * format, so they must be set before saveConfigurationChosen() runs.
 */
#include "app/SaveConfigCommands.h"

#include "app/EditorFiles.h"
#include "app/FileMessages.h"
#include "app/SaveChoice.h"
#include "app/TSaveExportForm.h"
#include "editor/ConfigurationCollect.h"
#include "files/ConfigurationWriter.h"
#include "model/Device.h"
#include "model/RegisterEncoding.h"

namespace tessaline::app {

namespace {

bool deviceIdentified(std::int32_t serialNumber) {
    return serialNumber != model::kNoDevice && serialNumber != model::kOfflineDevice;
}

// A name typed without an extension gets the dialog's default one.
std::filesystem::path withDefaultExtension(std::filesystem::path file,
                                           const std::string& extension) {
    // With "csv", "plant" becomes "plant.csv", but "plant.v2" counts as having an extension and
    // stays.
    if (!file.has_extension() && !extension.empty()) file += "." + extension;
    return file;
}

// Values that a read could not fetch are left out of the file, which says so; the user
// agrees to that first.
bool agreesToIncompleteFile(const forms::TDorvelForm& form) {
    const std::vector<std::string> unread =
        files::unreadParameterLabels(editor::configurationValues(form).unread);
    if (unread.empty()) return true;
    std::string list;
    for (const std::string& label : unread) list += "\r\n" + label;
    return askYesNo(form,
                    "These values were not read from the device:" + list +
                        "\r\n\r\nThe file will leave them out and be marked incomplete. Save "
                        "anyway?",
                    "Save configuration");
}

}  // namespace

void openSaveExportDialog(forms::TDorvelForm& form, FilesContext& files) {
    // The context owns the dialog because showForm() returns while it is still open; a local one
    // would be destroyed under the user.
    TSaveExportForm& dialog =
        files.adoptSaveExportForm(std::make_unique<TSaveExportForm>(form, files));
    form.ui().showForm(dialog, false);
}

void saveConfigurationChosen(forms::TDorvelForm& form, FilesContext& files) {
    FileDialogOptions& dialog = files.SaveDialog1;
    const std::int32_t serial = form.session().CurrentDevice.serialNumber();
    if (deviceIdentified(serial)) {
        // Serial number 123456789 leaves 3456789 and proposes "s-n3456789".
        dialog.fileName =
            "s-n" + model::sevenDigitText(static_cast<std::uint32_t>(serial) % 10000000u);
    }
    // The separator follows the dialog's default extension, not the name typed: "a.cvc" saved as
    // CSV still gets ";".
    const std::string_view separator = separatorForExtension(dialog.defaultExt);
    const auto chosen = form.ui().saveFileDialog(dialog);
    // The question about unread values comes only once a file is chosen, so a cancelled dialog
    // asks nothing more.
    if (!chosen || !agreesToIncompleteFile(form)) return;
    const std::filesystem::path file = withDefaultExtension(*chosen, dialog.defaultExt);
    // The name is kept as the next proposal, unless an identified device replaces it.
    dialog.fileName = file.string();

    if (!WriteToConfigurationFile(
            form, file,
            files.writeRequest(form.session().CurrentDevice.modelId(), separator, false))) {
        showMessage(form, "Unable to save configuration.");
        return;
    }
    // Only a configuration file can be loaded again; an export keeps nothing.
    if (separator == files::kConfigurationSeparator) form.markConfigurationClean();
    if (form.ShowPopups) showMessage(form, "Saved configuration.");
}

}  // namespace tessaline::app
