/*
 * Finds the tab sheets among the children and tracks the active one. Code and user selections
 * share selectable() and activate(), but only the user's path fires events.
 */
#include "forms/PageControl.h"

#include "forms/TabSheet.h"

namespace tessaline::forms {

std::vector<TabSheet*> PageControl::pages() const {
    std::vector<TabSheet*> result;
    for (Control* child : children())
        if (child->kind() == TabSheet::kKind) result.push_back(static_cast<TabSheet*>(child));
    return result;
}

bool PageControl::setActivePage(TabSheet& page) {
    if (!selectable(page)) return false;
    activate(page, nullptr);
    return true;
}

TabSheet* PageControl::findNextPage(const TabSheet* from, bool forward) const {
    const std::vector<TabSheet*> all = pages();
    const int count = static_cast<int>(all.size());
    // Starts just outside the list, so the first step lands on the first page, or on the last when
    // searching backwards.
    int start = forward ? -1 : count;
    for (int i = 0; i < count; ++i)
        if (all[static_cast<std::size_t>(i)] == from) start = i;
    for (int step = 1; step <= count; ++step) {
        // Adding count keeps the index from going negative: with 3 pages, one step back from 0
        // gives -1, then 2.
        const int i = ((start + (forward ? step : -step)) % count + count) % count;
        TabSheet* page = all[static_cast<std::size_t>(i)];
        if (page != from && page->visible()) return page;
    }
    return nullptr;
}

bool PageControl::userSelectPage(TabSheet& page, ControlObserver* origin) {
    if (!acceptsInput() || !selectable(page)) return false;
    // Clicking the active tab succeeds without firing events.
    if (&page == active_) return true;
    OnChanging.fire(*this);
    activate(page, origin);
    OnChange.fire(*this);
    return true;
}

bool PageControl::selectable(const TabSheet& page) const {
    return page.parent() == this && page.visible();
}

void PageControl::activate(TabSheet& page, const ControlObserver* origin) {
    update(active_, &page, Change::ActivePage, origin);
}

}  // namespace tessaline::forms
