#pragma once
// Before the editor's configuration is replaced (a read, a load, the default
// configuration, releasing the device, closing the program), changes that were neither
// written to the device nor saved are not thrown away without asking.

#include "app/FilesContext.h"
#include "forms/TDorvelForm.h"

namespace tessaline::app {

inline constexpr const char* kUnsavedEditsQuestion =
    "The configuration has changes that were neither written to the device nor saved.\r\n"
    "Do you want to save them first?";

// True: go on and replace the configuration. With pop-ups on and changes in the editor,
// asks "Save", "Discard" or "Cancel"; "Save" saves a configuration file as "Save Config."
// does, and goes on only when it was saved.
bool ConfirmDiscardEdits(forms::TDorvelForm& form, FilesContext& files);

}  // namespace tessaline::app
