#pragma once
// The buttons of the default and factory configurations: "Default Config." (offline and
// with an identified device), "Factory Config." and "Save Default" (offline only).

#include "app/FilesContext.h"
#include "forms/TDorvelForm.h"

namespace tessaline::app {

void loadDefaultConfigurationOfModel(forms::TDorvelForm& form, const FilesContext& files);
void loadFactoryConfigurationOfModel(forms::TDorvelForm& form);
void saveDefaultConfigurationOfModel(forms::TDorvelForm& form, const FilesContext& files);

}  // namespace tessaline::app
