// The link's port, states and worker thread. The transactions are in
// TModThreadTransactions.cpp.

#include "link/TModThread.h"

#include <algorithm>
#include <iostream>

#include "link/LinkTexts.h"
#include "link/NetworkEndpoint.h"
#include "link/PortItems.h"

namespace tessaline {

using modbus::RunState;
namespace {

// How long a waiting user-interface thread sleeps between two pumps of its messages.
constexpr std::chrono::milliseconds kPumpSlice{5};
constexpr std::chrono::hours kNoLimit{24 * 365};

}  // namespace

// Delivers status changes to whoever listens. Jobs queued on the user-interface thread
// hold it, not the link, so a job that runs after the link is gone calls nobody. Without a
// user-interface thread the worker delivers them itself: taking the listener away then waits
// for a delivery under way, so that the listener may let go of the link as soon as it
// returns. The same thread may deliver again or change the listener from inside a delivery.
class TModThread::StatusRelay {
public:
    void set(StatusHandler handler) {
        std::lock_guard delivering(delivery_);
        handler_ = std::move(handler);
    }
    void fire() {
        std::lock_guard delivering(delivery_);
        const StatusHandler handler = handler_;
        if (handler) handler();
    }

private:
    std::recursive_mutex delivery_;
    StatusHandler handler_;
};

TModThread::TModThread(Ui* ui, bool autoOpen, ComPortTable ports)
    : ui_(ui), ports_(std::move(ports)), relay_(std::make_shared<StatusRelay>()) {
    {
        std::lock_guard lock(mutex_);
        setStateLocked(modbus::LinkState::NotOpened);
    }
    worker_ = std::thread([this] { workerLoop(); });
    if (autoOpen) AutoOpenPort();
}

TModThread::~TModThread() {
    Shutdown();
    relay_->set(nullptr);
    {
        std::lock_guard lock(mutex_);
        terminate_ = true;
        workToDo_.notify_one();
    }
    worker_.join();
}

// ---- states ----

// Sending (2) and receiving (3) are steps nobody waits for: only the status shows them.
void TModThread::setStateLocked(modbus::LinkState state) {
    linkState_ = state;
    tryCountText_ = std::to_string(tryCount_.load());
    stateText_ = state == modbus::LinkState::NotOpened && keptPort_ == KeptPort::Lost
                     ? modbus::kPortLostText
                     : modbus::stateText(modbus::stateNumber(state));
    resultText_ = modbus::resultText(modbus::failureNumber(lastResult_), exceptionCode_);
    if (state != modbus::LinkState::Sending && state != modbus::LinkState::Receiving)
        changed_.notify_all();
}

void TModThread::publishStatus() {
    std::shared_ptr<StatusRelay> relay = relay_;
    if (ui_)
        ui_->runOnUiThread([relay] { relay->fire(); });
    else
        relay->fire();
}

void TModThread::SetState(modbus::LinkState state) {
    {
        std::lock_guard lock(mutex_);
        setStateLocked(state);
    }
    publishStatus();
}

// For the worker, which holds the lock: the status goes out with the lock released.
void TModThread::setStateUnderLock(std::unique_lock<std::mutex>& lock, modbus::LinkState state) {
    setStateLocked(state);
    lock.unlock();
    publishStatus();
    lock.lock();
}

void TModThread::wakeWorker() {
    std::lock_guard lock(mutex_);
    workToDo_.notify_one();
}

void TModThread::refreshState() { SetState(LinkState()); }

void TModThread::interruptWorkerLocked() {
    if (workerBusy_ && port_) port_->interruptRead();
    workToDo_.notify_one();  // a turnaround wait ends too
}

// Back to idle after a transaction (or to "port not opened" when the port went away
// meanwhile); a reception still under way is cut short and its result dropped.
void TModThread::endTransaction() {
    {
        std::lock_guard lock(mutex_);
        interruptWorkerLocked();
        setStateLocked(port_ && runState_ == RunState::Running ? modbus::LinkState::Idle
                                                               : modbus::LinkState::NotOpened);
    }
    publishStatus();
}

modbus::LinkState TModThread::LinkState() const {
    std::lock_guard lock(mutex_);
    return linkState_;
}

std::string TModThread::TryCountText() const {
    std::lock_guard lock(mutex_);
    return tryCountText_;
}

std::string TModThread::StateText() const {
    std::lock_guard lock(mutex_);
    return stateText_;
}

std::string TModThread::ResultText() const {
    std::lock_guard lock(mutex_);
    return resultText_;
}

void TModThread::SetOnStatusChange(StatusHandler handler) { relay_->set(std::move(handler)); }

void TModThread::AttachOwner(TModbus* owner) {
    owner_ = owner;
    relay_->set(nullptr);
    memo_ = nullptr;
}

void TModThread::AttachMemo(TraceDisplay* memo) {
    memo_ = memo;
    if (memo_) showTrace();
}

void TModThread::SetSystemErrorHandler(SystemErrorHandler handler) {
    std::lock_guard lock(mutex_);
    errorHandler_ = std::move(handler);
}

void TModThread::ShowSystemErrorsOnce(bool once) {
    if (once) reopenFailureShown_ = false;  // a new operation says it again
    systemErrorShown_ = false;
    systemErrorsOnce_ = once;
}

void TModThread::reportSystemError(const std::string& text, const char* caption) {
    ++systemErrors_;
    if (systemErrorsOnce_ && systemErrorShown_.exchange(true)) return;
    tell(text, caption, MsgIcon::Error);
}

// A box with a Ui; else the system-error handler, or standard error.
void TModThread::tell(const std::string& text, const char* caption, MsgIcon icon) {
    SystemErrorHandler handler;
    {
        std::lock_guard lock(mutex_);
        handler = errorHandler_;
    }
    if (ui_)
        ui_->messageBox(text, caption, icon, MsgButtons::Ok);
    else if (handler)
        handler(text, caption);
    else
        std::cerr << caption << ": " << text << '\n';
}

// Sleeps until `done` holds (checked under the lock) or `limit` passes; with a Ui it
// wakes every few milliseconds to pump its messages. False when the limit passed.
bool TModThread::waitPumping(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    const auto deadline = Clock::now() + limit;
    std::unique_lock lock(mutex_);
    while (!done()) {
        const auto now = Clock::now();
        if (now >= deadline) return false;
        const auto until = ui_ ? std::min(deadline, now + kPumpSlice) : deadline;
        if (changed_.wait_until(lock, until, done)) break;
        if (ui_) {
            lock.unlock();
            ui_->pump();
            lock.lock();
        }
    }
    return true;
}

void TModThread::waitPumping(const std::function<bool()>& done) {
    waitPumping(done, std::chrono::duration_cast<std::chrono::milliseconds>(kNoLimit));
}

// ---- worker ----

bool TModThread::stillCurrent(modbus::LinkState state, unsigned epoch) const {
    return linkState_ == state && epoch_ == epoch && runState_ == RunState::Running && port_ &&
           !terminate_;
}

// The worker sleeps until there is something for it: a written request to receive the reply
// of, a quiet line to wait for, a port that opened (idle) or is to be let go of.
bool TModThread::workerHasWork() const {
    if (terminate_) return true;
    if (port_ && runState_ == RunState::Running)
        return linkState_ == modbus::LinkState::NotOpened || quietWanted_ ||
               (linkState_ == modbus::LinkState::Sending && !sending_);
    return runState_ == RunState::CloseRequested || linkState_ != modbus::LinkState::NotOpened;
}

void TModThread::workerLoop() {
    std::unique_lock lock(mutex_);
    while (!terminate_) {
        if (!workerHasWork()) {
            workToDo_.wait(lock, [this] { return workerHasWork(); });
        } else if (port_ && runState_ == RunState::Running) {
            serveState(lock);
        } else {
            if (port_) runState_ = RunState::NoPort;  // acknowledges the close request
            quietWanted_ = false;
            setStateUnderLock(lock, modbus::LinkState::NotOpened);
        }
    }
}

void TModThread::serveState(std::unique_lock<std::mutex>& lock) {
    if (quietWanted_)
        quietenLine(lock);
    else if (linkState_ == modbus::LinkState::NotOpened)
        setStateUnderLock(lock, modbus::LinkState::Idle);
    else if (linkState_ == modbus::LinkState::Sending && !sending_)
        serveRequest(lock);
}

// The request has been written: wait until it has left the port, then read its reply. The
// user-interface thread is woken once, when the reply is in (or the request was dropped).
void TModThread::serveRequest(std::unique_lock<std::mutex>& lock) {
    const unsigned epoch = epoch_;
    SerialPort& port = *port_;
    workerBusy_ = true;
    if (awaitSent(lock, port, epoch)) {
        receiveBuffer_.fill(0);
        receivedLength_ = 0;
        setStateUnderLock(lock, modbus::LinkState::Receiving);
        if (stillCurrent(modbus::LinkState::Receiving, epoch)) return receive(lock, port, epoch);
    }
    workerBusy_ = false;
    changed_.notify_all();
}

// The driver or the adapter turns the line around (the kernel's RS-485 mode raises RTS
// while sending), so receiving starts as soon as the request has left the transmitter; only
// a port whose direction the program switches itself waits about one character time and a
// margin before listening. A reply that comes sooner waits in the input buffer.
bool TModThread::awaitSent(std::unique_lock<std::mutex>& lock, SerialPort& port, unsigned epoch) {
    lock.unlock();
    port.drain();
    lock.lock();
    if (port.switchesDirectionByHand()) {
        const std::chrono::milliseconds turnaround(turnaroundDelay_ + 10);
        workToDo_.wait_for(lock, turnaround,
                           [&] { return !stillCurrent(modbus::LinkState::Sending, epoch); });
    }
    return stillCurrent(modbus::LinkState::Sending, epoch);
}

// Reads one reply: it ends by the port's interval time-out after the last byte (or, when
// ending by length, once the reply is complete), at 400 bytes, or by the response time-out.
void TModThread::receive(std::unique_lock<std::mutex>& lock, SerialPort& port, unsigned epoch) {
    ReadJudge judge;
    if (replyEnd_) {
        judge = [expected = *replyEnd_](const std::uint8_t* bytes, std::size_t count) {
            return modbus::replyProgress(expected, bytes, count);
        };
    }
    // One byte beyond the longest good reply is enough to tell it is none.
    const std::size_t maximum = longestReply_ + 1;
    lock.unlock();
    std::array<std::uint8_t, kReplyLimit + 1> incoming{};
    const long count = port.read(incoming.data(), maximum, judge);
    const std::string failure = count < 0 ? port.lastError() : std::string();
    lock.lock();
    workerBusy_ = false;
    if (count < 0) {
        ++systemErrors_;
        portFailed_ = true;
        portFailure_ = failure;
    }
    if (!stillCurrent(modbus::LinkState::Receiving,
                      epoch)) {  // aborted or closed meanwhile: drop it
        changed_.notify_all();
        return;
    }
    receivedLength_ = count > 0 ? static_cast<std::size_t>(count) : 0;
    std::copy_n(incoming.begin(), receivedLength_, receiveBuffer_.begin());
    setStateUnderLock(lock, count < 0             ? modbus::LinkState::Error
                            : receivedLength_ > 0 ? modbus::LinkState::AnswerReceived
                                                  : modbus::LinkState::TimedOut);
}

// Before a retry: drop bytes until none has come for a reply's silence (at most the
// response time-out), then whatever is left.
void TModThread::quietenLine(std::unique_lock<std::mutex>& lock) {
    SerialPort& port = *port_;
    const int silence = quietSilenceMs_;
    const int limit = quietLimitMs_;
    workerBusy_ = true;
    lock.unlock();
    port.awaitQuiet(silence, limit);
    lock.lock();
    workerBusy_ = false;
    quietWanted_ = false;
    changed_.notify_all();
}

// ---- ports ----

bool TModThread::IsPortOpen() const {
    std::lock_guard lock(mutex_);
    return port_ != nullptr;
}

bool TModThread::PortLost() const {
    std::lock_guard lock(mutex_);
    return keptPort_ == KeptPort::Lost || keptPort_ == KeptPort::Unopened;
}

bool TModThread::PortUnopened() const {
    std::lock_guard lock(mutex_);
    return keptPort_ == KeptPort::Unopened;
}

std::string TModThread::PortText() const {
    std::lock_guard lock(mutex_);
    return portText_;
}

// The status bar may ask for the port's text from the worker (without a Ui), so the text
// is kept under the lock.
void TModThread::setPort(int number, const std::string& path) {
    portNumber_ = number;
    portPath_ = path;
    const std::optional<NetworkEndpoint> endpoint = endpointOfPath(path);
    std::string text = number == 0 ? std::string()
                       : endpoint  ? endpointText(*endpoint)
                                   : portItemText(number, path);
    std::lock_guard lock(mutex_);
    portText_ = std::move(text);
}

bool TModThread::OpenPort(int portNumber, int speedIndex, int stopBitsIndex, int parityIndex,
                          int dataBitsIndex) {
    forgetLostPort();
    if (IsPortOpen()) {
        ClosePort();
    } else {
        wakeWorker();
        setPort(0, {});
    }
    if (portNumber == 0) return true;
    const modbus::LineIndexes wanted{speedIndex, dataBitsIndex, parityIndex, stopBitsIndex};
    if (portNumber < 1 || portNumber > ComPortTable::kMaxPort || !modbus::validIndexes(wanted)) {
        lastOpenError_ = "Invalid port number or line settings";
        return false;
    }
    tryCount_ = 0;
    const std::string path = ports_.pathFor(portNumber);
    if (path.empty()) {
        lastOpenError_ = "No device is assigned to " + ComPortTable::comName(portNumber);
        return false;
    }
    line_ = wanted;
    if (openPath(portNumber, path)) return true;
    keepUnopenedPort(portNumber, path);
    return false;
}

bool TModThread::openPath(int portNumber, const std::string& path) {
    std::unique_ptr<SerialPort> port = openSerialPort(path, lastOpenError_);
    if (!port) return false;
    setPort(portNumber, path);
    applyTimeouts(port.get());
    applyLineSettings(*port);
    {
        std::lock_guard lock(mutex_);
        port_ = std::move(port);
        runState_ = RunState::Running;
        portFailed_ = false;
        keptPort_ = KeptPort::None;
        workToDo_.notify_one();
    }
    waitPumping(
        [this] { return linkState_ == modbus::LinkState::Idle || runState_ != RunState::Running; });
    return true;
}

bool TModThread::OpenNetwork(const NetworkEndpoint& endpoint,
                             const modbus::LinkSettings& settings) {
    ApplySettings(settings);
    forgetLostPort();
    ClosePort();
    tryCount_ = 0;
    return openPath(kNetworkPort, networkPath(endpoint));
}

std::optional<NetworkEndpoint> TModThread::Endpoint() const { return endpointOfPath(portPath_); }

bool TModThread::AutoOpenPort() {
    if (IsPortOpen()) return true;
    for (int n = 1; n <= ComPortTable::kMaxPort; ++n) {
        if (!ports_.exists(n)) continue;
        if (OpenPort(n, line_.speed, line_.stopBits, line_.parity, line_.dataBits)) return true;
    }
    // No port of the many tried is the user's choice: none is kept.
    setPort(0, {});
    forgetLostPort();
    return false;
}

void TModThread::ClosePort() {
    setPort(0, {});
    forgetLostPort();
    releasePort();
}

// Closes the port and keeps its number and path.
void TModThread::releasePort() {
    wakeWorker();
    {
        std::lock_guard lock(mutex_);
        if (!port_) return;
        runState_ = RunState::CloseRequested;
        interruptWorkerLocked();
    }
    waitPumping([this] { return runState_ == RunState::NoPort; });
    std::unique_ptr<SerialPort> port;
    {
        std::lock_guard lock(mutex_);
        port = std::move(port_);
    }
    if (port) port->discardInput();
}

void TModThread::Shutdown() {
    wakeWorker();
    ClosePort();
}

// ---- line settings and time-outs ----

bool TModThread::applyLineSettings(SerialPort& port) {
    const LineSettings settings = modbus::lineSettings(line_);
    bool ok = port.applyLineSettings(settings);
    if (!ok) reportSystemError(port.lastError(), "SetCommState - GetLastError");
    const modbus::CharacterTiming timing = modbus::characterTiming(settings);
    turnaroundDelay_ = timing.turnaroundDelay;
    frameSilence_ = timing.frameSilence;
    if (ok) ok = applyTimeouts(&port);
    return ok;
}

bool TModThread::applyTimeouts(SerialPort* port) {
    if (!port) return false;
    if (port->setReadTimeouts(ReadIntervalTimeout(), responseTimeout_)) return true;
    reportSystemError(port->lastError(), "SetCommTimeouts - GetLastError");
    return false;
}

int TModThread::ReadIntervalTimeout() const {
    return modbus::readIntervalTimeout(framing_, rtuTimeout_, frameSilence_);
}

bool TModThread::OpenPort(int portNumber, const modbus::LinkSettings& settings) {
    ApplySettings(settings);
    const modbus::LineIndexes& line = settings.line;
    return OpenPort(portNumber, line.speed, line.stopBits, line.parity, line.dataBits);
}

modbus::LinkSettings TModThread::Settings() const {
    return {line_, framing_, tries_, responseTimeout_, rtuTimeout_, qv7Mode_, endOnLength_};
}

void TModThread::ApplySettings(const modbus::LinkSettings& settings) {
    SetFraming(settings.framing);
    SetQV7Mode(settings.qv7);
    SetEndOnLength(settings.endOnLength);
    SetTries(settings.tries);
    const modbus::LineIndexes& line = settings.line;
    if (line.speed != line_.speed) ApplySpeed(line.speed);
    if (line.dataBits != line_.dataBits) ApplyDataBits(line.dataBits);
    if (line.parity != line_.parity) ApplyParity(line.parity);
    if (line.stopBits != line_.stopBits) ApplyStopBits(line.stopBits);
    responseTimeout_ = std::max(settings.responseTimeout, 0);
    rtuTimeout_ = std::max(settings.rtuTimeout, 0);
    ApplyTimeouts();
}

bool TModThread::ApplyTimeouts() { return applyTimeouts(port_.get()); }

bool TModThread::ApplyResponseTimeout(int ms) {
    responseTimeout_ = std::max(ms, 0);
    return ApplyTimeouts();
}

bool TModThread::ApplyRtuTimeout(int ms) {
    rtuTimeout_ = std::max(ms, 0);
    return ApplyTimeouts();
}

void TModThread::applyLineIndex(int modbus::LineIndexes::*field, int index, int limit) {
    if (index < 0 || index >= limit) return;
    wakeWorker();
    refreshState();
    line_.*field = index;
    const modbus::CharacterTiming timing = modbus::characterTiming(modbus::lineSettings(line_));
    turnaroundDelay_ = timing.turnaroundDelay;
    frameSilence_ = timing.frameSilence;
    if (!IsPortOpen()) return;
    if (LinkState() != modbus::LinkState::Idle) AbortTransaction();
    applyLineSettings(*port_);
}

void TModThread::ApplySpeed(int index) {
    applyLineIndex(&modbus::LineIndexes::speed, index, modbus::kSpeedCount);
}
void TModThread::ApplyDataBits(int index) {
    applyLineIndex(&modbus::LineIndexes::dataBits, index, 2);
}
void TModThread::ApplyParity(int index) { applyLineIndex(&modbus::LineIndexes::parity, index, 3); }
void TModThread::ApplyStopBits(int index) {
    applyLineIndex(&modbus::LineIndexes::stopBits, index, 2);
}

void TModThread::SetTries(int tries) { tries_ = std::clamp(tries, 1, 10); }

// ---- sending and aborting ----

int TModThread::SendFrame(const std::uint8_t* bytes, std::size_t length) {
    SerialPort* port = nullptr;
    {
        std::lock_guard lock(mutex_);
        const bool pending = linkState_ == modbus::LinkState::Sending ||
                             linkState_ == modbus::LinkState::Receiving ||
                             linkState_ == modbus::LinkState::AnswerReceived;
        if (port_ && runState_ == RunState::Running && !pending) {
            sending_ = true;
            ++epoch_;
            setStateLocked(modbus::LinkState::Sending);
            port = port_.get();
        } else {
            setStateLocked(modbus::LinkState::Error);
        }
    }
    publishStatus();
    if (!port) return 1;
    port->discardInput();
    const long written = port->write(bytes, length);
    if (written == static_cast<long>(length)) {
        {
            std::lock_guard lock(mutex_);
            sending_ = false;
        }
        workToDo_.notify_one();  // the one hand-over: the worker receives the reply
        return 0;
    }
    if (written < 0) portFailed(port->lastError());
    {
        std::lock_guard lock(mutex_);
        sending_ = false;
        setStateLocked(modbus::LinkState::Error);
    }
    publishStatus();
    return 1;
}

void TModThread::AbortTransaction() {
    wakeWorker();
    refreshState();
    if (!IsPortOpen()) return;
    lastResult_ = modbus::LinkFailure::Aborted;
    abortRequested_ = inTransaction_;
    {
        std::lock_guard lock(mutex_);
        interruptWorkerLocked();
        setStateLocked(modbus::LinkState::Idle);
    }
    publishStatus();
}

}  // namespace tessaline
