#pragma once
// Default configuration files: one per model and firmware revision in the program's
// folder, named after the model id ("T052-P_000000_dft.ini"), written like a
// configuration file but without the Modbus settings and the device texts.

#include <filesystem>
#include <string>

#include "app/FilesContext.h"
#include "editor/ConfigurationLoad.h"
#include "forms/TDorvelForm.h"

namespace tessaline::app {

// The program folder + model id + "_dft.ini". A character of the id that could lead out
// of the folder or garble the name (anything but letters, digits, "-", "_" and ".")
// becomes "_"; ids of the model catalogue have none.
std::filesystem::path defaultFileName(const std::filesystem::path& programFolder,
                                      const std::string& modelId);

// Loads the default file of `modelId` for CurrentDevice's model; a missing file is first
// created from the factory values (a failed write is not reported: the load then fails
// its model check). An invalid daily log time is reported to the user here.
editor::LoadResult LoadDefaultConfiguration(forms::TDorvelForm& form, const FilesContext& files,
                                            const std::string& modelId);

// Applying a model (applyModel) loads the model's default file from `files`' program
// folder, as above. The window and the command line wire it alike, so that both fill the
// pages a model hides from the same file. `files` must outlive the form's use of it.
void connectDefaultConfiguration(forms::TDorvelForm& form, const FilesContext& files);

// Writes the editor to the default file of `modelId`; false when it cannot be written.
bool SaveDefaultConfiguration(const forms::TDorvelForm& form, const FilesContext& files,
                              const std::string& modelId);

}  // namespace tessaline::app
