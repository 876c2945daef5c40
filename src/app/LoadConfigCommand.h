#pragma once
// "Load Config.": a configuration file chosen by the user goes into the editor when it
// belongs to the current model. With a device identified, a file cut short or short of
// values (files::refusalToWrite) is refused with an error box and the editor stays as it was.

#include "forms/TDorvelForm.h"

namespace tessaline::app {

void chooseAndLoadConfiguration(forms::TDorvelForm& form);

}  // namespace tessaline::app
