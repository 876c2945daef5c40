#pragma once
// The main window's page-change handlers: the tab of the page being worked on is
// highlighted. Making a page active from code runs neither; the operations call
// highlightActivePage themselves where the tab is to light up.

#include "forms/TDorvelForm.h"

namespace tessaline::editor {

// Before the user leaves a page: its tab loses the highlight (the change is always allowed).
void unhighlightActivePage(forms::TDorvelForm& form);
// After a page became active: its tab is highlighted.
void highlightActivePage(forms::TDorvelForm& form);

// Takes the highlight off every tab.
void clearTabHighlights(forms::TDorvelForm& form);

}  // namespace tessaline::editor
