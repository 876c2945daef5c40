/*
 * Moves the tab highlight along with the active page; PageControl1Changing must run while the old
 * page is still active.
 */
#include "device/PageControl1Change.h"

#include "forms/PageControl.h"
#include "forms/TabSheet.h"

namespace tessaline::device {

namespace {

forms::PageControl& pages(forms::TDorvelForm& form) { return form.pageControl("PageControl1"); }

}  // namespace

void PageControl1Changing(forms::TDorvelForm& form) {
    if (forms::TabSheet* active = pages(form).activePage()) active->setHighlighted(false);
}

void PageControl1Change(forms::TDorvelForm& form) {
    if (forms::TabSheet* active = pages(form).activePage()) active->setHighlighted(true);
}

void clearTabHighlights(forms::TDorvelForm& form) {
    // Goes through all tabs because the read lights one page after another without calling
    // PageControl1Changing in between.
    for (forms::TabSheet* page : pages(form).pages()) page->setHighlighted(false);
}

}  // namespace tessaline::device
