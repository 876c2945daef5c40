/*
 * Finds, creates, loads and saves the default configuration file of a model id. Loading a missing
 * file first writes the factory values and then reads them back, so both cases end in the same
 * load and check. connectDefaultConfiguration makes that load available to the form as a callback.
 */
#include "app/DefaultConfiguration.h"

#include <system_error>

#include "app/EditorFiles.h"
#include "app/FileMessages.h"
#include "editor/ApplyFactoryConfiguration.h"
#include "model/Device.h"

namespace tessaline::app {

namespace {

bool safeInFileName(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_' || c == '.';
}

}  // namespace

std::filesystem::path defaultFileName(const std::filesystem::path& programFolder,
                                      const std::string& modelId) {
    std::string name = modelId + "_dft.ini";
    // "A/B_1" becomes "A_B_1_dft.ini". Without the replacement, a name that forms an absolute path
    // would displace programFolder in the join below.
    for (char& c : name) {
        if (!safeInFileName(c)) c = '_';
    }
    return programFolder / name;
}

editor::LoadResult LoadDefaultConfiguration(forms::TDorvelForm& form, const FilesContext& files,
                                            const std::string& modelId) {
    // modelId picks the file, but the values and the model check come from CurrentDevice, so the
    // two must belong together.
    const std::filesystem::path file = defaultFileName(files.ProgramFolder, modelId);
    std::error_code error;
    // With the error_code overload a failed check does not throw; it returns false and is handled
    // like a missing file.
    if (!std::filesystem::exists(file, error)) {
        editor::ApplyFactoryConfiguration(form, form.session().CurrentDevice.model());
        WriteToConfigurationFile(form, file,
                                 files.writeRequest(form.session().CurrentDevice.modelId(),
                                                    files::kConfigurationSeparator, true));
    }
    const editor::LoadOutcome outcome =
        editor::LoadConfigurationFile(form, file, form.session().CurrentDevice.model(), true);
    reportLoadError(form, outcome);
    return outcome.result;
}

void connectDefaultConfiguration(forms::TDorvelForm& form, const FilesContext& files) {
    // The lambda holds both arguments by reference. It can drop the result because
    // LoadDefaultConfiguration has already called reportLoadError.
    form.DefaultConfigurationWanted = [&form, &files](const std::string& modelId) {
        LoadDefaultConfiguration(form, files, modelId);
    };
}

bool SaveDefaultConfiguration(const forms::TDorvelForm& form, const FilesContext& files,
                              const std::string& modelId) {
    return WriteToConfigurationFile(
        form, defaultFileName(files.ProgramFolder, modelId),
        files.writeRequest(modelId, files::kConfigurationSeparator, true));
}

}  // namespace tessaline::app
