#pragma once
// Where an RTU request ends, told by its own bytes: the device need not wait for the
// line's silence once a request of a known function has all its bytes, and a pause within
// a request (a scheduler pause on a pseudo-terminal) does not cut it.

#include <cstddef>
#include <optional>

#include "sim/FrameCodec.h"

namespace tessaline::sim {

// The length of the request at the start of `bytes`: 8 for functions 3, 4 and 6, 9 + its
// byte count for function 16; nullopt for other functions and while too few bytes have
// come to tell.
std::optional<std::size_t> rtuRequestLength(const Bytes& bytes);

// True when `bytes` begin with a whole request of a known function with a good CRC.
bool holdsWholeRtuRequest(const Bytes& bytes);

}  // namespace tessaline::sim
