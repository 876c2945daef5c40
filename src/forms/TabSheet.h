#pragma once
// A page of a page control. Its visibility is whether its tab is offered; its highlight
// marks the tab of the page being worked on.

#include "forms/Control.h"

namespace tessaline::forms {

class PageControl;

class TabSheet : public Control {
public:
    static constexpr ControlKind kKind = ControlKind::TabSheet;
    explicit TabSheet(std::string name) : Control(kKind, std::move(name)) {}

    bool highlighted() const { return highlighted_; }
    void setHighlighted(bool highlighted);

    // The page control holding it; none before it is placed in one.
    PageControl* pageControl() const;
    // Position among its page control's pages, hidden ones included; -1 when not placed.
    int pageIndex() const;

private:
    bool highlighted_ = false;
};

}  // namespace tessaline::forms
