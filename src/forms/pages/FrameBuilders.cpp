/*
 * Fills in ControlDesc records for the window's frame. Each builder goes through one local helper
 * for kind, name, parent and place, then sets the fields that its kind needs, and the rest keep
 * their defaults. A builder touches no page: the caller stores the returned record.
 */
#include "forms/pages/FrameBuilders.h"

#include <utility>

namespace tessaline::forms {

namespace {

ControlDesc control(ControlKind kind, std::string name, std::string parent, GridPlace place) {
    ControlDesc c;
    c.kind = kind;
    c.name = std::move(name);
    c.parent = std::move(parent);
    c.place = place;
    return c;
}

}  // namespace

ControlDesc comboBox(std::string name, std::string parent, std::vector<std::string> items,
                     int itemIndex, GridPlace place) {
    ControlDesc c = control(ControlKind::ComboBox, std::move(name), std::move(parent), place);
    c.items = std::move(items);
    c.itemIndex = itemIndex;
    return c;
}

ControlDesc panel(std::string name, std::string parent, GridPlace place) {
    return control(ControlKind::Panel, std::move(name), std::move(parent), place);
}

// The empty parent puts it directly in the window. Tab sheets name "PageControl1" as their parent,
// so `name` has to match that.
ControlDesc pageControl(std::string name, GridPlace place) {
    return control(ControlKind::PageControl, std::move(name), "", place);
}

ControlDesc statusBar(std::string name, std::vector<PanelDesc> panels, GridPlace place) {
    ControlDesc c = control(ControlKind::StatusBar, std::move(name), "", place);
    c.panels = std::move(panels);
    return c;
}

}  // namespace tessaline::forms
