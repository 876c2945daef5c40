#pragma once
// The link's states and the worker's run states. The status bar's first panel shows a
// state's number, and the status texts and light follow it.

namespace tessaline::modbus {

enum class LinkState {
    NotOpened = 0,  // no port open
    Idle = 1,
    Sending = 2,
    Receiving = 3,
    AnswerReceived = 4,
    Error = 5,
    TimedOut = 6,
};

// Whether the worker runs on an open port, and the close handshake with it.
enum class RunState {
    NoPort = 0,
    CloseRequested = 1,
    Running = 2,
};

inline int stateNumber(LinkState state) { return static_cast<int>(state); }

}  // namespace tessaline::modbus
