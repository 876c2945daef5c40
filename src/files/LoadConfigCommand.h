#pragma once
// "Load Config.": a configuration file chosen by the user goes into the editor when it
// belongs to the current model.

#include "forms/TDorvelForm.h"

namespace tessaline::files {

void LoadConfigButtonClick(forms::TDorvelForm& form);

}  // namespace tessaline::files
