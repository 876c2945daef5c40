#include "editor/PageHighlights.h"

#include "forms/PageControl.h"
#include "forms/TabSheet.h"

namespace tessaline::editor {

namespace {

forms::PageControl& pages(forms::TDorvelForm& form) { return form.pageControl("PageControl1"); }

}  // namespace

void unhighlightActivePage(forms::TDorvelForm& form) {
    if (forms::TabSheet* active = pages(form).activePage()) active->setHighlighted(false);
}

void highlightActivePage(forms::TDorvelForm& form) {
    if (forms::TabSheet* active = pages(form).activePage()) active->setHighlighted(true);
}

void clearTabHighlights(forms::TDorvelForm& form) {
    for (forms::TabSheet* page : pages(form).pages()) page->setHighlighted(false);
}

}  // namespace tessaline::editor
