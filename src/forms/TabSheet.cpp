/*
 * Derives a sheet's place from its parent on each call, so no stored index can go stale when pages
 * change.
 */
#include "forms/TabSheet.h"

#include <algorithm>

#include "forms/PageControl.h"

namespace tessaline::forms {

void TabSheet::setHighlighted(bool highlighted) {
    update(highlighted_, highlighted, Change::Highlighted);
}

PageControl* TabSheet::pageControl() const {
    Control* p = parent();
    // The kind test must precede the static_cast, as a parent may be another type of control.
    return p != nullptr && p->kind() == PageControl::kKind ? static_cast<PageControl*>(p) : nullptr;
}

int TabSheet::pageIndex() const {
    const PageControl* pages = pageControl();
    if (pages == nullptr) return -1;
    const std::vector<TabSheet*> all = pages->pages();
    return static_cast<int>(std::find(all.begin(), all.end(), this) - all.begin());
}

}  // namespace tessaline::forms
