/*
 * Finds what changed between two looks at the port numbers by walking them upwards and keeping the
 * last difference seen.
 */
#include "linkui/PortListChange.h"

#include "link/ComPortTable.h"

namespace tessaline {

std::optional<PortListChange> portListChange(const std::set<int>& previous,
                                             const std::set<int>& current) {
    std::optional<PortListChange> change;
    // From {3, 5} to {3, 4}, COM4 is noted as new, then COM5 as removed replaces it.
    for (int n = 1; n <= ComPortTable::kMaxPort; ++n) {
        const bool before = previous.contains(n);
        const bool now = current.contains(n);
        if (now && !before)
            change = PortListChange{" New port found: " + ComPortTable::comName(n), kNewPortColour};
        else if (before && !now)
            change =
                PortListChange{" Port removed: " + ComPortTable::comName(n), kRemovedPortColour};
    }
    return change;
}

}  // namespace tessaline
