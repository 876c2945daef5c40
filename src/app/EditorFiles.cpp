/*
 * Joins the editor's values to the configuration file format. The file writer asks the text
 * function for the whole content first, so the text is complete before the file is touched.
 */
#include "app/EditorFiles.h"

#include "editor/ConfigurationCollect.h"

namespace tessaline::app {

std::string configurationText(const forms::TDorvelForm& form, const files::WriteRequest& request) {
    return files::configurationText(editor::configurationValues(form),
                                    {form.VersionText, form.ui().now()}, request);
}

bool WriteToConfigurationFile(const forms::TDorvelForm& form, const std::filesystem::path& file,
                              const files::WriteRequest& request, std::string* error) {
    return files::writeConfigurationFile(file, configurationText(form, request), error);
}

}  // namespace tessaline::app
