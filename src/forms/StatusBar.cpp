/*
 * Stores the panels of a status bar and passes single-panel reads and writes through checked
 * before touching the vector.
 */
#include "forms/StatusBar.h"

#include <stdexcept>

namespace tessaline::forms {

void StatusBar::setPanels(std::vector<StatusPanel> panels) {
    panels_ = std::move(panels);
    notify(Change::Panels);
}

const std::string& StatusBar::panelText(int index) const { return panels_[checked(index)].text; }

void StatusBar::setPanelText(int index, std::string text) {
    update(panels_[checked(index)].text, std::move(text), Change::Panels);
}

std::size_t StatusBar::checked(int index) const {
    // Tested while still signed: -1 cast to std::size_t would become a huge index. With two
    // panels, 0 and 1 pass.
    if (index < 0 || index >= panelCount())
        throw std::out_of_range("status bar '" + name() + "' has no panel " +
                                std::to_string(index));
    return static_cast<std::size_t>(index);
}

}  // namespace tessaline::forms
