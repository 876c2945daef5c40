#pragma once
// The buttons of the default and factory configurations: "Default Config." (offline and
// with an identified device), "Factory Config." and "Save Default" (offline only).

#include "files/FilesContext.h"
#include "forms/TDorvelForm.h"

namespace tessaline::files {

void LoadDefaultButtonClick(forms::TDorvelForm& form, const FilesContext& files);
void FactoryConfigButtonClick(forms::TDorvelForm& form);
void SaveDefaultButtonClick(forms::TDorvelForm& form, const FilesContext& files);

}  // namespace tessaline::files
