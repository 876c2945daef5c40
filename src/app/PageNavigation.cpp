/*
 * Moves the form's page control one page forward or back and attaches that to buttons recognised
 * by name. Both click handlers share one function and differ only in the direction they pass.
 */
#include "app/PageNavigation.h"

#include <string_view>

#include "editor/PageHighlights.h"
#include "forms/Button.h"
#include "forms/PageControl.h"
#include "forms/TabSheet.h"

namespace tessaline::app {

namespace {

// The tab highlight follows the page, as when the user picks a tab.
void moveToNextPage(forms::TDorvelForm& form, bool forward) {
    forms::PageControl& pages = form.pageControl("PageControl1");
    forms::TabSheet* target = pages.findNextPage(pages.activePage(), forward);
    if (target == nullptr) return;
    // The old page loses its highlight before the switch and the new one gains it after, because
    // both calls act on whichever page is active at that moment.
    editor::unhighlightActivePage(form);
    pages.setActivePage(*target);
    editor::highlightActivePage(form);
}

}  // namespace

void btnNextClick(forms::TDorvelForm& form) { moveToNextPage(form, true); }

void btnPrevClick(forms::TDorvelForm& form) { moveToNextPage(form, false); }

void ConnectPageNavigation(forms::TDorvelForm& form) {
    for (forms::Control* control : form.controls()) {
        if (control->kind() != forms::ControlKind::Button) continue;
        const std::string_view name = control->name();
        // The kind check above is what makes this cast valid.
        auto& button = static_cast<forms::Button&>(*control);
        if (name.starts_with("btnNext") || name == "btnLastPage")
            button.OnClick = [&form](forms::Button&) { btnNextClick(form); };
        else if (name.starts_with("btnPrev"))
            button.OnClick = [&form](forms::Button&) { btnPrevClick(form); };
    }
}

}  // namespace tessaline::app
