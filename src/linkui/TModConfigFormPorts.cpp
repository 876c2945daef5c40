// The port list of the port setup dialog: the ports that exist now (the link's port table,
// with the settings file's extra mappings), or every number when "show all" is ticked.

#include <algorithm>
#include <set>

#include "forms/CheckBox.h"
#include "forms/ComboBox.h"
#include "forms/Edit.h"
#include "link/ComPortTable.h"
#include "link/PortItems.h"
#include "link/TModThread.h"
#include "linkui/ModConfigDescription.h"
#include "linkui/PortListChange.h"
#include "linkui/TModConfigForm.h"

namespace tessaline {

namespace {

// Names that do not parse are dropped and duplicates merge, so the two looks can be compared
// number by number.
std::set<int> portNumbers(const std::vector<std::string>& names) {
    std::set<int> numbers;
    for (const std::string& name : names)
        if (auto number = ComPortTable::parseComName(name)) numbers.insert(*number);
    return numbers;
}

}  // namespace

void TModConfigForm::RefreshPortList() {
    // The name is kept, not the index, because an item's place shifts as ports come and go.
    const std::string remembered = selectedPortName();
    // Has to be taken before the lists are cleared, or every port would look new.
    const std::set<int> previous = portNumbers(knownPorts_);
    knownPorts_.clear();
    knownPaths_.clear();
    // Without a thread both lists stay empty, so ports known before are reported as removed.
    if (thread_ != nullptr) {
        for (const ComPortTable::Entry& port : thread_->Ports().listPorts()) {
            // Name and path are added together; the path lookup below relies on equal positions in
            // both lists.
            knownPorts_.push_back(port.name);
            knownPaths_.push_back(port.path);
        }
    }
    if (auto change = portListChange(previous, portNumbers(knownPorts_))) {
        forms::Edit& changed = edit("ComportChanged");
        changed.setText(change->text);
        changed.setColour(change->background);
    }

    const bool showAll = checkBox("AllPortsCheckBox").checked();
    std::vector<std::string> items{kNoPortSelected};
    // Item 0 stays selected if the remembered port is no longer listed.
    int selected = 0;
    for (int n = 1; n <= ComPortTable::kMaxPort; ++n) {
        auto known = std::find(knownPorts_.begin(), knownPorts_.end(), ComPortTable::comName(n));
        if (known == knownPorts_.end() && !showAll) continue;
        const std::string path =
            known != knownPorts_.end()
                ? knownPaths_[static_cast<std::size_t>(known - knownPorts_.begin())]
                : (thread_ != nullptr ? thread_->Ports().pathFor(n) : std::string());
        // Taken before the item is added, so the size is its index: after "no port" and COM1, COM5
        // becomes item 2.
        if (ComPortTable::comName(n) == remembered) selected = static_cast<int>(items.size());
        items.push_back(portItemText(n, path));
    }
    forms::ComboBox& ports = comboBox("ComPortComboBox");
    ports.setItems(std::move(items));
    ports.setItemIndex(selected);
}

void TModConfigForm::clearPortListChange() {
    forms::Edit& changed = edit("ComportChanged");
    changed.setText("");
    // The window colour takes away the background a reported change left behind.
    changed.setColour(forms::Colour::of(forms::Colour::Role::Window));
}

}  // namespace tessaline
