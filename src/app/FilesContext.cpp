/*
 * Puts this run's header texts into write requests and owns the open save/export dialogs.
 */
#include "app/FilesContext.h"

#include <algorithm>

#include "app/TSaveExportForm.h"

namespace tessaline::app {

FilesContext::FilesContext(std::filesystem::path programFolder)
    : ProgramFolder(std::move(programFolder)), SaveDialog1(saveDialogFor(SaveChoice::Cvc)) {}

// Defaulted here, where TSaveExportForm is complete, as unique_ptr must delete it.
FilesContext::~FilesContext() = default;

files::WriteRequest FilesContext::writeRequest(std::string modelId, std::string_view separator,
                                               bool defaultFile) const {
    return {std::move(modelId), std::string(separator), defaultFile, CompanyName, DeviceLocation};
}

TSaveExportForm& FilesContext::adoptSaveExportForm(std::unique_ptr<TSaveExportForm> form) {
    // The sweep comes before the push: a new form, idle and not yet shown, would otherwise be
    // dropped at once.
    std::erase_if(saveExportForms_, [](const std::unique_ptr<TSaveExportForm>& open) {
        return !open->visible() && !open->busy();
    });
    saveExportForms_.push_back(std::move(form));
    return *saveExportForms_.back();
}

}  // namespace tessaline::app
