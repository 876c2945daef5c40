#pragma once
// What the configuration file commands keep for the run beside the main window: where the
// default files live, the header texts of every file written, the save dialog as the last
// choice left it, and the save/export dialogs that are open.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "files/ConfigurationWriter.h"
#include "ui/Ui.h"

namespace tessaline::app {

class TSaveExportForm;

class FilesContext {
public:
    explicit FilesContext(std::filesystem::path programFolder);
    ~FilesContext();
    FilesContext(const FilesContext&) = delete;
    FilesContext& operator=(const FilesContext&) = delete;

    // The folder of the default files (the program's own folder).
    std::filesystem::path ProgramFolder;
    // Empty at start; set by a text or CSV export, then on the first two lines of every
    // file written, configuration and default files included.
    std::string CompanyName;
    std::string DeviceLocation;
    // The save dialog's settings, as the save/export dialog's choice left them.
    FileDialogOptions SaveDialog1;

    // A write of the main window's configuration with this run's header texts.
    files::WriteRequest writeRequest(std::string modelId, std::string_view separator,
                                     bool defaultFile) const;

    // Keeps a save/export dialog alive while it is shown, and lets go of those that have
    // closed and finished their work.
    TSaveExportForm& adoptSaveExportForm(std::unique_ptr<TSaveExportForm> form);
    std::size_t saveExportFormCount() const { return saveExportForms_.size(); }

private:
    std::vector<std::unique_ptr<TSaveExportForm>> saveExportForms_;
};

}  // namespace tessaline::app
