#pragma once
// What the port setup dialog reports when the serial ports that exist have changed since
// the last look: a port that came is "new", one that went is "removed". Several changes
// at once show the one with the highest port number.

#include <optional>
#include <set>
#include <string>

#include "forms/Colour.h"

namespace tessaline {

struct PortListChange {
    std::string text;  // " New port found: COM5" or " Port removed: COM5"
    forms::Colour background;
};

// Money green behind a new port, the active border colour behind a removed one.
inline constexpr forms::Colour kNewPortColour = forms::Colour::rgb(0xC0, 0xDC, 0xC0);
inline constexpr forms::Colour kRemovedPortColour =
    forms::Colour::of(forms::Colour::Role::ActiveBorder);

// `previous` and `current` hold port numbers; nullopt when nothing changed.
std::optional<PortListChange> portListChange(const std::set<int>& previous,
                                             const std::set<int>& current);

}  // namespace tessaline
