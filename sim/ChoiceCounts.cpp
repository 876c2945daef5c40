#include "sim/ChoiceCounts.h"

#include <map>
#include <string>

#include "forms/pages/MainWindowPages.h"

namespace tessaline::sim {

namespace {

using Counts = std::map<std::string, unsigned, std::less<>>;

// The item counts of the main window's radio groups, as its pages describe them.
Counts countChoices() {
    Counts counts;
    for (const forms::ControlDesc& control : forms::describeMainWindow()) {
        if (control.kind == forms::ControlKind::RadioGroup) {
            counts[control.name] = static_cast<unsigned>(control.items.size());
        }
    }
    return counts;
}

}  // namespace

unsigned choiceCount(std::string_view control) {
    static const Counts counts = countChoices();
    auto found = counts.find(control);
    return found == counts.end() ? 256 : found->second;
}

}  // namespace tessaline::sim
