#pragma once
// A row of text panels along a window's edge.

#include <string>
#include <vector>

#include "forms/Control.h"

namespace tessaline::forms {

using StatusPanel = PanelDesc;

class StatusBar : public Control {
public:
    static constexpr ControlKind kKind = ControlKind::StatusBar;
    explicit StatusBar(std::string name) : Control(kKind, std::move(name)) {}

    const std::vector<StatusPanel>& panels() const { return panels_; }
    void setPanels(std::vector<StatusPanel> panels);
    int panelCount() const { return static_cast<int>(panels_.size()); }

    // A panel that does not exist is a programming error: std::out_of_range.
    const std::string& panelText(int index) const;
    void setPanelText(int index, std::string text);

private:
    std::size_t checked(int index) const;

    std::vector<StatusPanel> panels_;
};

}  // namespace tessaline::forms
