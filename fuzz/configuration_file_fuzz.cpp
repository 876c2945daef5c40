// Configuration files (".cvc") and default files loaded into the editor of a model, with
// the editor's rules attached as in the program: any bytes load without a crash, and a
// file that is not for the model changes nothing.
//
// Input: a choice byte (bits 0-3 the model of the catalogue, bit 4 a default file instead
// of a configuration file), then the file's bytes.

#include <filesystem>

#include "FuzzInput.h"
#include "QuietUi.h"
#include "ScratchFolder.h"
#include "app/DefaultConfiguration.h"
#include "app/EditorFiles.h"
#include "app/FilesContext.h"
#include "editor/ConfigurationLoad.h"
#include "editor/EditorBinding.h"
#include "files/ConfigurationWriter.h"
#include "model/Device.h"
#include "model/ModelCatalogue.h"

namespace fs = std::filesystem;
using namespace tessaline;

namespace {

void useModel(forms::TDorvelForm& form, const std::string& model) {
    form.session().CurrentDevice.setModel(model);
    form.session().CurrentDevice.setVariant(model::variantOfModelName(model));
    form.session().CurrentDevice.setSerialNumber(model::kOfflineDevice);
    form.session().VariantText = std::string(1, model::variantOfModelName(model));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzInput input(data, size);
    const std::uint8_t choice = input.byte();
    const std::vector<std::string>& models = model::modelBoxNames();
    const std::string& model = models[(choice & 0x0F) % models.size()];
    const bool defaultFile = choice & 0x10;
    const std::string_view bytes = input.rest();

    fuzz::QuietUi ui;
    forms::TDorvelForm form(ui);
    editor::connectEditorHandlers(form);
    useModel(form, model);
    app::FilesContext context(fuzz::scratchFolder());

    if (defaultFile) {
        const std::string id = form.session().CurrentDevice.modelId();
        fuzz::writeFile(app::defaultFileName(context.ProgramFolder, id), bytes);
        app::LoadDefaultConfiguration(form, context, id);
        return 0;
    }
    const files::WriteRequest request = context.writeRequest(form.session().CurrentDevice.modelId(),
                                                             files::kConfigurationSeparator, false);
    const fs::path file = fuzz::scratchFolder() / "fuzz.cvc";
    fuzz::writeFile(file, bytes);
    const std::string before = app::configurationText(form, request);
    const editor::LoadOutcome outcome = editor::LoadConfigurationFile(form, file, model, false);
    fuzz::require(!form.LoadingValues);
    const std::string loaded = app::configurationText(form, request);
    if (outcome.result == editor::LoadResult::NotForModel) {
        fuzz::require(loaded == before);
        return 0;
    }
    // What was loaded, saved and loaded again, saves the same.
    if (outcome.result == editor::LoadResult::Loaded) {
        fuzz::writeFile(file, loaded);
        fuzz::require(editor::LoadConfigurationFile(form, file, model, false).result ==
                      editor::LoadResult::Loaded);
        fuzz::require(app::configurationText(form, request) == loaded);
    }
    return 0;
}
