#pragma once
// The link's states, the worker's run states and how a transaction ended. The status bar's
// first panel shows a state's number, and the status texts and light follow it.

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

// How a transaction ended.
enum class TransactionResult {
    Success = 0,
    Refused = 1,  // the link was busy with another transaction
    Failed = 2,   // the link's last result (TModThread::LastResult) tells why
};

// Why the last transaction ended as it did: the status bar's "Last Result: ...".
enum class LinkFailure {
    None = -1,  // no transaction yet
    Success = 0,
    ProtocolUnknown = 1,
    NotAbleToSend = 2,  // the request could not be sent (no port, not sendable)
    TimedOut = 3,
    Aborted = 4,
    CorruptedStructure = 5,
    WrongAddress = 6,
    WritingRefused = 7,  // the device's exception reply to a write
    ReadingRefused = 8,  // the device's exception reply to a read
    WrongFunction = 9,
    WrongVariable = 10,
    WrongByteCount = 11,
    WrongLength = 12,
};

// The failure's code, as the link's texts, the trace and the tests count it.
inline int failureNumber(LinkFailure failure) { return static_cast<int>(failure); }

inline bool succeeded(TransactionResult result) { return result == TransactionResult::Success; }
// The result as the trace and the tests count it: 0, 1 or 2.
inline int resultNumber(TransactionResult result) { return static_cast<int>(result); }

}  // namespace tessaline::modbus
