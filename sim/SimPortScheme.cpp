/*
 * Links the virtual port scheme to openVirtualPort in the port registry.
 */
#include "sim/SimPortScheme.h"

#include "link/SerialPort.h"
#include "sim/VirtualSerialPort.h"

namespace tessaline::sim {

void registerVirtualPortScheme() { registerPortScheme(kVirtualPortScheme, openVirtualPort); }

}  // namespace tessaline::sim
