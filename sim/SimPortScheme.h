#pragma once
// Makes the link's openSerialPort() open "sim:NAME" paths as virtual ports.

namespace tessaline::sim {

// Registers the "sim:" scheme with the link's port registry; safe to call repeatedly.
void registerVirtualPortScheme();

}  // namespace tessaline::sim
