#pragma once
// Attaches the editor's rules to the main window's controls: the change, click and leave
// events of every edit, radio group and unit button of the configuration pages. The
// application calls it once after building the window; every front end that drives the
// control model (the Qt view, the command-line tool, the tests) then gets the same rules.

#include "forms/TDorvelForm.h"

namespace tessaline::editor {

void connectEditorHandlers(forms::TDorvelForm& form);

}  // namespace tessaline::editor
