#pragma once
// "Save Config.": the save/export dialog, and the save routine it runs.

#include "app/FilesContext.h"
#include "forms/TDorvelForm.h"

namespace tessaline::app {

// Opens a new save/export dialog without making it modal: the main window stays usable,
// and each click opens another one. The dialog lives in `files` until it has closed.
void openSaveExportDialog(forms::TDorvelForm& form, FilesContext& files);

// The save routine: proposes "s-n" + the last seven digits of an identified device's serial
// number, asks for the file with the save dialog as `files.SaveDialog1` holds it, writes
// the configuration with the separator of its default extension and tells the outcome.
// A configuration file saved holds the editor's changes: they are no longer unsaved.
void saveConfigurationChosen(forms::TDorvelForm& form, FilesContext& files);

}  // namespace tessaline::app
