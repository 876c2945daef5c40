#pragma once
// The status texts of the link that the status bar shows.

#include <string>

namespace tessaline::modbus {

// The text of a link state (0 port not opened .. 6 timed out).
std::string stateText(int linkState);
// The state text while a port that failed is closed and waits to be opened again.
inline constexpr const char* kPortLostText = "RadEzezad: Port lost";

// The trace's text for a request to unit id 0 over Modbus TCP, which is not sent.
inline constexpr const char* kNoBroadcastOverTcp =
    "Unit id 0 (broadcast) cannot be used over Modbus TCP: set the device's address";

// The text of a transaction result code; codes 7 and 8 name the device's exception code
// (and what a gateway means by codes 10 and 11).
std::string resultText(int lastResult, int exceptionCode);

}  // namespace tessaline::modbus
