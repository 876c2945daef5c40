#pragma once
// The editor's configuration as a configuration file: its values (editor::configurationValues)
// written with the form's VersionText and the time of its Ui in the header.

#include <filesystem>
#include <string>

#include "editor/ConfigurationCollect.h"
#include "files/ConfigurationWriter.h"
#include "forms/TDorvelForm.h"

namespace tessaline::app {

std::string configurationText(const forms::TDorvelForm& form, const files::WriteRequest& request);

// Writes configurationText to `file` (files::writeConfigurationFile: a failed write leaves
// any previous file as it was). False (with `error`) on failure.
bool WriteToConfigurationFile(const forms::TDorvelForm& form, const std::filesystem::path& file,
                              const files::WriteRequest& request, std::string* error = nullptr);

}  // namespace tessaline::app
