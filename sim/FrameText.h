#pragma once
// Frames as text for the simulator's log: RTU frames as hexadecimal bytes, ASCII frames
// as their characters with CR and LF shown as \r and \n.

#include <string>

#include "sim/FrameCodec.h"

namespace tessaline::sim {

std::string frameText(Framing framing, const Bytes& frame);

}  // namespace tessaline::sim
