#pragma once
// Turns a model name into the main window's set of pages: the one place through which
// identification, the device-type dialog, offline configuration and start-up show a model.

#include <string>

#include "forms/TDorvelForm.h"
#include "model/SheetVisibility.h"

namespace tessaline::device {

// Shows the model's tab sheets (see pageSetForModel), sets the window's VariantText, loads
// the default configuration of the current device record's model id (when the record
// holds a model), refreshes the unit captions and makes "HOME" the active, highlighted
// page. `variant` 0 takes the letter from the name. True when the name is a known model;
// for any other name only "HOME" stays shown.
bool applyModel(forms::TDorvelForm& form, const std::string& model, char variant);

// The page sheets shown now, read from the window.
model::SheetVisibility shownSheets(const forms::TDorvelForm& form);

}  // namespace tessaline::device
