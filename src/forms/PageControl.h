#pragma once
// A set of tab sheets (its children), one of them active.
//
// Making a page active from code fires nothing; code runs the change handler itself when it
// wants it. When the user picks a tab, OnChanging fires while the old page is still active,
// then OnChange with the new one.

#include <vector>

#include "forms/Control.h"

namespace tessaline::forms {

class TabSheet;

class PageControl : public Control {
public:
    static constexpr ControlKind kKind = ControlKind::PageControl;
    explicit PageControl(std::string name) : Control(kKind, std::move(name)) {}

    // The tab sheets in order, hidden ones included.
    std::vector<TabSheet*> pages() const;

    TabSheet* activePage() const { return active_; }
    // False, and nothing changes, for a page that is not one of its own or whose tab is
    // hidden.
    bool setActivePage(TabSheet& page);

    // The next page with a visible tab after `from` (before it when `forward` is false),
    // wrapping around at the ends; none when no other page is visible. Without `from` the
    // search starts at the ends.
    TabSheet* findNextPage(const TabSheet* from, bool forward) const;

    // The user clicked the tab of `page`.
    bool userSelectPage(TabSheet& page, ControlObserver* origin = nullptr);

    Event<PageControl&> OnChanging;
    Event<PageControl&> OnChange;

private:
    bool selectable(const TabSheet& page) const;
    void activate(TabSheet& page, const ControlObserver* origin);

    TabSheet* active_ = nullptr;
};

}  // namespace tessaline::forms
