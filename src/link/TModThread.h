#pragma once
// The Modbus master link: one serial port, the two transactions (read holding registers,
// write multiple registers), and a worker thread that receives the replies.
//
// Transactions, opening, closing and the setters run on the user-interface thread. A
// transaction does not return until it has finished; while it waits it sleeps on a
// condition variable in short slices and pumps the Ui between them, so windows stay alive
// (a handler that starts another transaction meanwhile is refused with result 1). The
// user-interface thread writes the request and hands it to the worker once; the worker
// waits until it has left the port, reads the reply under the port's time-outs (ending it
// by line silence, or as soon as it is complete when EndOnLength is set), hands it back
// once and sleeps whenever the link is idle. Before a retry the worker first waits for a
// quiet line, so that the rest of a late reply cannot mix with the retry's.
//
// Link states and transaction results: LinkState.h. A transaction is refused while another
// runs; a failed one has LastResult() 1..12 telling why.

#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "link/ComPortTable.h"
#include "link/Framing.h"
#include "link/LineTiming.h"
#include "link/LinkSettings.h"
#include "link/LinkState.h"
#include "link/NetworkEndpoint.h"
#include "link/ReplyEnd.h"
#include "link/SerialPort.h"
#include "link/TraceDisplay.h"
#include "link/TransactionEvent.h"
#include "ui/Ui.h"

namespace tessaline {

class TModbus;

class TModThread {
public:
    using StatusHandler = std::function<void()>;
    using SystemErrorHandler =
        std::function<void(const std::string& text, const std::string& caption)>;

    // `ui` may be null (command-line tool, tests): then waits do not pump, status changes
    // are delivered on the thread that made them, and system errors go to the handler set
    // by SetSystemErrorHandler, or to standard error.
    explicit TModThread(Ui* ui, bool autoOpen = false, ComPortTable ports = ComPortTable());
    ~TModThread();
    TModThread(const TModThread&) = delete;
    TModThread& operator=(const TModThread&) = delete;

    // Transactions. `value` is byteCount bytes, least significant first; a read may pass
    // null to store nothing.
    modbus::TransactionResult ReadHoldingRegisters(std::uint8_t* value, std::uint8_t slaveAddress,
                                                   std::uint16_t startRegister,
                                                   std::uint8_t byteCount);
    modbus::TransactionResult WriteMultipleRegisters(const std::uint8_t* value,
                                                     std::uint8_t slaveAddress,
                                                     std::uint16_t startRegister,
                                                     std::uint8_t byteCount);

    // Ports. Port number 0 only closes the current port.
    bool OpenPort(int portNumber, int speedIndex, int stopBitsIndex, int parityIndex,
                  int dataBitsIndex);
    // Applies the settings and opens the port with them.
    bool OpenPort(int portNumber, const modbus::LinkSettings& settings);
    // The port number of a network connection (no COM port has it).
    static constexpr int kNetworkPort = ComPortTable::kMaxPort + 1;
    // Applies the settings and connects to a gateway; PortText() is then "host:port".
    bool OpenNetwork(const NetworkEndpoint& endpoint, const modbus::LinkSettings& settings);
    // Whether the port in use (or lost) is a network connection, and where it goes.
    bool IsNetwork() const { return Endpoint().has_value(); }
    std::optional<NetworkEndpoint> Endpoint() const;
    bool AutoOpenPort();
    void ClosePort();
    void Shutdown();
    bool IsPortOpen() const;
    // The port in use, or the lost one that the next transaction opens again (0: none).
    int PortNumber() const { return portNumber_; }
    // "COM200 (/dev/pts/3)": the port in use or lost; empty when there is none.
    std::string PortText() const;
    // A port that failed (an adapter unplugged, a device node gone) is closed at once and
    // reported once; until it opens again the link is "Port lost", and every transaction
    // first tries to open the same path again (once more after a short pause). A port that
    // could not be opened when it was chosen (another program holds it) is kept the same
    // way and tried again by every transaction. True in both cases: the port cannot be used
    // now and the link has said why.
    bool PortLost() const;
    // The chosen port could not be opened and is tried again by the next transaction.
    bool PortUnopened() const;
    // Closes the port and keeps its number and path: the next transaction opens it again.
    void ReleasePort();
    // The port for a status line: "COM200 (/dev/pts/3)" while it is open (or lost or
    // released), "COM200 is in use by another program" while another program holds it,
    // empty when there is none.
    std::string PortStatusText() const;
    // Why the last OpenPort failed (the system's text).
    const std::string& LastOpenError() const { return lastOpenError_; }
    ComPortTable& Ports() { return ports_; }

    // All settings at once; an open port takes the new line settings.
    modbus::LinkSettings Settings() const;
    void ApplySettings(const modbus::LinkSettings& settings);

    // Line settings and time-outs. An index outside its table is ignored.
    void ApplySpeed(int index);
    void ApplyDataBits(int index);
    void ApplyParity(int index);
    void ApplyStopBits(int index);
    bool ApplyResponseTimeout(int ms);
    bool ApplyRtuTimeout(int ms);
    bool ApplyTimeouts();
    std::string SettingsText() const { return modbus::settingsText(line_); }
    int SpeedIndex() const { return line_.speed; }
    int DataBitsIndex() const { return line_.dataBits; }
    int ParityIndex() const { return line_.parity; }
    int StopBitsIndex() const { return line_.stopBits; }
    int ResponseTimeout() const { return responseTimeout_; }
    int RtuTimeout() const { return rtuTimeout_; }
    int TurnaroundDelay() const { return turnaroundDelay_; }
    int FrameSilence() const { return frameSilence_; }
    int ReadIntervalTimeout() const;

    // Framing and retries. Tries is kept within 1..10.
    modbus::Framing framing() const { return framing_; }
    void SetFraming(modbus::Framing framing) { framing_ = framing; }
    bool QV7Mode() const { return qv7Mode_; }
    void SetQV7Mode(bool on) { qv7Mode_ = on; }
    int Tries() const { return tries_; }
    void SetTries(int tries);
    // End a reply as soon as the bytes the request calls for have arrived with a good
    // checksum, rather than when the line falls silent; a pause before then does not end
    // it (see ReplyEnd.h). Off in a new link; the window and the command line turn it on
    // unless told otherwise. Taken when a transaction starts.
    bool EndOnLength() const { return endOnLength_; }
    void SetEndOnLength(bool on) { endOnLength_ = on; }

    // Outcome of the last transaction.
    modbus::LinkState LinkState() const;
    modbus::LinkFailure LastResult() const { return lastResult_; }
    int ExceptionCode() const { return exceptionCode_; }
    int TryCount() const { return tryCount_; }
    const std::string& TraceText() const { return traceText_; }

    // Sends a frame (used by the transactions): 0 sent, 1 refused or failed (state 5).
    int SendFrame(const std::uint8_t* bytes, std::size_t length);
    void AbortTransaction();

    // Status texts for the status bar, refreshed on every state change; safe to read from
    // any thread.
    std::string TryCountText() const;
    std::string StateText() const;
    std::string ResultText() const;
    // Called after every state change, on the user-interface thread.
    void SetOnStatusChange(StatusHandler handler);

    void AttachOwner(TModbus* owner);
    TModbus* Owner() const { return owner_; }
    void AttachMemo(TraceDisplay* memo);
    // Called on the user-interface thread after every attempt of a transaction; an empty
    // observer (the default) removes it, and then no event is collected at all.
    void SetTransactionObserver(modbus::TransactionObserver observer);
    bool HasTransactionObserver() const { return static_cast<bool>(observer_); }
    void SetMemoRemember(bool remember) { memoRemember_ = remember; }
    // Where system errors go when there is no Ui.
    void SetSystemErrorHandler(SystemErrorHandler handler);
    // A port that fails (an adapter unplugged, a device node gone) fails every transaction
    // of a long operation. While `once` is set, only the first system error is shown (or
    // handed on); the others are counted only. Setting it again starts a new count.
    void ShowSystemErrorsOnce(bool once);
    // System errors reported since the thread was made, shown or not.
    unsigned SystemErrorCount() const { return systemErrors_; }

private:
    struct Request;
    class StatusRelay;
    static constexpr std::size_t kReplyLimit = 400;  // bytes or characters of one reply
    using Clock = std::chrono::steady_clock;

    // Transactions (TModThreadTransactions.cpp).
    int runTransaction(Request& request);
    void expectReply(const Request& request);
    int attempt(Request& request, const std::vector<std::uint8_t>& frame);
    int sendAndJudge(Request& request, const std::vector<std::uint8_t>& frame);
    void raiseEvent(const Request& request, const std::vector<std::uint8_t>& frame,
                    std::chrono::system_clock::time_point sent, Clock::time_point started);
    int judgeReply(Request& request);
    int finish(int result);
    void beginTrace();
    void appendTrace(const std::string& piece);
    void showTrace();

    // States and the worker (TModThread.cpp).
    void SetState(modbus::LinkState state);
    void setStateLocked(modbus::LinkState state);
    void setStateUnderLock(std::unique_lock<std::mutex>& lock, modbus::LinkState state);
    void publishStatus();
    void wakeWorker();
    void refreshState();
    void interruptWorkerLocked();
    void endTransaction();
    void settleLine(const Request& request);
    bool waitPumping(const std::function<bool()>& done, std::chrono::milliseconds limit);
    void waitPumping(const std::function<bool()>& done);
    void workerLoop();
    bool workerHasWork() const;
    void serveState(std::unique_lock<std::mutex>& lock);
    void serveRequest(std::unique_lock<std::mutex>& lock);
    bool awaitSent(std::unique_lock<std::mutex>& lock, SerialPort& port, unsigned epoch);
    void receive(std::unique_lock<std::mutex>& lock, SerialPort& port, unsigned epoch);
    void quietenLine(std::unique_lock<std::mutex>& lock);
    bool stillCurrent(modbus::LinkState state, unsigned epoch) const;
    void reportSystemError(const std::string& text, const char* caption);
    void tell(const std::string& text, const char* caption, MsgIcon icon);
    bool openPath(int portNumber, const std::string& path);
    void setPort(int number, const std::string& path);
    void releasePort();
    // A lost port (TModThreadPortLoss.cpp).
    void portFailed(const std::string& text);
    bool takePortFailure();
    void dropLostPort(const std::string& failure);
    void forgetLostPort();
    bool reopenLostPort();
    bool reopenKeptPort(bool lost);
    void dropFailedIdlePort();
    void keepUnopenedPort(int portNumber, const std::string& path);
    std::string unopenedText() const;
    // "The port COM3" or "The connection to 10.0.0.7:502", as the loss messages name it.
    std::string lostPortName() const;
    bool applyLineSettings(SerialPort& port);
    bool applyTimeouts(SerialPort* port);
    void applyLineIndex(int modbus::LineIndexes::*field, int index, int limit);

    Ui* ui_;
    ComPortTable ports_;

    // Shared by both threads, guarded by mutex_.
    // Each thread sleeps on a condition of its own and is woken only when there is something
    // for it: the worker when a request has been written, a quiet line is wanted or the port
    // opens or closes; the user-interface thread when a reply (or its absence) is in, the
    // link is idle again or the worker has let go of the port.
    mutable std::mutex mutex_;
    std::condition_variable changed_;   // the user-interface thread waits on it
    std::condition_variable workToDo_;  // the worker waits on it
    std::unique_ptr<SerialPort> port_;  // destroyed only after the worker acknowledged a close
    modbus::LinkState linkState_ = modbus::LinkState::NotOpened;
    modbus::RunState runState_ = modbus::RunState::NoPort;
    bool sending_ = false;
    bool workerBusy_ = false;   // the worker is draining, waiting the turnaround or reading
    bool quietWanted_ = false;  // before a retry: wait for a quiet line, then flush
    int quietSilenceMs_ = 0;
    int quietLimitMs_ = 0;
    bool terminate_ = false;
    unsigned epoch_ = 0;  // counts requests, so that a late reception is dropped
    std::optional<modbus::ReplyExpectation> replyEnd_;  // set: end the reply by its length
    // The longest good reply to the current request: one byte more ends the reception.
    std::size_t longestReply_ = kReplyLimit;
    std::array<std::uint8_t, 500> receiveBuffer_{};
    std::size_t receivedLength_ = 0;
    std::string tryCountText_, stateText_, resultText_;
    bool portFailed_ = false;  // a read or write of the open port failed
    std::string portFailure_;  // the system's text for it
    // A chosen port that is not open now and that the next transaction opens by its path.
    enum class KeptPort {
        None,
        Lost,      // failed in use and closed
        Unopened,  // could not be opened (another program holds it)
        Released,  // closed on purpose ("Release device")
    };
    KeptPort keptPort_ = KeptPort::None;
    std::string portText_;  // "COM5 (/dev/ttyS4)" for the port in use or lost

    // Written by the user-interface thread, read by the worker for status and timing.
    std::atomic<int> tryCount_{0};
    std::atomic<modbus::LinkFailure> lastResult_{modbus::LinkFailure::None};
    std::atomic<int> exceptionCode_{0};
    std::atomic<int> turnaroundDelay_{2};
    int frameSilence_ = 5;

    // User-interface thread only.
    modbus::LineIndexes line_;
    int portNumber_ = 0;
    std::string portPath_;  // the path the port was opened by
    bool reopenFailureShown_ = false;
    modbus::Framing framing_ = modbus::Framing::Ascii;
    bool qv7Mode_ = false;
    bool endOnLength_ = false;
    int tries_ = 3;
    int responseTimeout_ = 500;
    int rtuTimeout_ = 0;
    std::uint16_t transactionId_ = 0;  // the last Modbus TCP transaction id sent
    bool inTransaction_ = false;
    bool abortRequested_ = false;
    std::string traceText_;
    std::string memoKept_;
    std::string lastOpenError_;
    TraceDisplay* memo_ = nullptr;
    modbus::TransactionObserver observer_;
    std::vector<std::uint8_t> attemptReply_;  // the raw reply of the current attempt
    bool memoRemember_ = false;
    TModbus* owner_ = nullptr;
    SystemErrorHandler errorHandler_;  // guarded by mutex_
    std::atomic<unsigned> systemErrors_{0};
    std::atomic<bool> systemErrorsOnce_{false};
    std::atomic<bool> systemErrorShown_{false};
    std::shared_ptr<StatusRelay> relay_;

    std::thread worker_;
};

}  // namespace tessaline
