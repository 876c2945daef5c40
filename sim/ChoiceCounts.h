#pragma once
// How many choices each choice control offers: the device refuses an index past them.

#include <string_view>

namespace tessaline::sim {

// The number of items of the choice control `control`; 256 (any one-byte index) for a
// control it does not know.
unsigned choiceCount(std::string_view control);

}  // namespace tessaline::sim
