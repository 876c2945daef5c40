// A port that fails under the link: a USB adapter unplugged, a device node gone, a
// pseudo-terminal whose other end closed. Every later read and write of the handle would
// fail too, so the link closes it at once, says so once, and opens the same path again
// when the next transaction starts. A port that died while the link was idle is found
// before the next transaction and opened again without a word. The port the user chose
// is kept the same way when it cannot be opened (another program holds it) and when the
// device is released: the next transaction opens it.

#include "link/TModThread.h"

namespace tessaline {

using modbus::RunState;

namespace {

constexpr const char* kPortLostCaption = "Port lost";
constexpr const char* kPortUnopenedCaption = "Port not opened";
// An adapter plugged in again needs a moment before its device node opens.
constexpr std::chrono::milliseconds kReopenPause{300};

}  // namespace

std::string TModThread::lostPortName() const {
    return (IsNetwork() ? "The connection to " : "The port ") + PortText();
}

// From the user-interface thread, when a write fails; the worker sets the same fields
// when a read fails.
void TModThread::portFailed(const std::string& text) {
    std::lock_guard lock(mutex_);
    ++systemErrors_;
    portFailed_ = true;
    portFailure_ = text;
}

// True when the port failed during the attempt; it is closed then.
bool TModThread::takePortFailure() {
    std::string failure;
    {
        std::lock_guard lock(mutex_);
        if (!portFailed_) return false;
        portFailed_ = false;
        failure = portFailure_;
    }
    dropLostPort(failure);
    return true;
}

void TModThread::dropLostPort(const std::string& failure) {
    {
        std::lock_guard lock(mutex_);
        keptPort_ = KeptPort::Lost;
    }
    releasePort();
    reopenFailureShown_ = false;
    tell(lostPortName() + " is lost: " + failure +
             ".\nThe operation was stopped. The port is opened again when the next "
             "operation starts.",
         kPortLostCaption, MsgIcon::Warning);
}

void TModThread::forgetLostPort() {
    bool wasLost = false;
    {
        std::lock_guard lock(mutex_);
        wasLost = keptPort_ != KeptPort::None;
        keptPort_ = KeptPort::None;
    }
    if (wasLost) refreshState();
}

// Before a transaction: a port that died while idle is closed (and then opened again like
// a lost one), and a kept port is opened by the path it had. False when it stays closed;
// that is reported once per operation (or once, outside operations).
bool TModThread::reopenLostPort() {
    dropFailedIdlePort();
    KeptPort kept = KeptPort::None;
    {
        std::lock_guard lock(mutex_);
        kept = keptPort_;
    }
    if (kept == KeptPort::None || IsPortOpen()) return true;
    return reopenKeptPort(kept == KeptPort::Lost);
}

void TModThread::dropFailedIdlePort() {
    {
        std::lock_guard lock(mutex_);
        if (!port_ || linkState_ != modbus::LinkState::Idle || !port_->reportsError()) return;
        keptPort_ = KeptPort::Lost;
    }
    releasePort();
}

// A lost port is tried once more after a short pause, for an adapter just plugged in.
bool TModThread::reopenKeptPort(bool lost) {
    for (int attempt = 0; attempt < (lost ? 2 : 1); ++attempt) {
        if (attempt > 0) waitPumping([] { return false; }, kReopenPause);
        if (openPath(portNumber_, portPath_)) return true;
    }
    if (!lost) {
        std::lock_guard lock(mutex_);
        keptPort_ = KeptPort::Unopened;
    }
    refreshState();
    if (reopenFailureShown_) return false;
    reopenFailureShown_ = true;
    if (lost) {
        tell(lostPortName() + " is lost and could not be opened again: " + lastOpenError_ +
                 (IsNetwork() ? ".\nCheck that the gateway is on and reachable, then try again."
                              : ".\nCheck the adapter and its cable, then try again."),
             kPortLostCaption, MsgIcon::Warning);
    } else {
        tell(unopenedText(), kPortUnopenedCaption, MsgIcon::Warning);
    }
    return false;
}

// The port the user chose stays chosen when it does not open.
void TModThread::keepUnopenedPort(int portNumber, const std::string& path) {
    setPort(portNumber, path);
    {
        std::lock_guard lock(mutex_);
        keptPort_ = KeptPort::Unopened;
    }
    refreshState();
}

std::string TModThread::unopenedText() const {
    if (lastOpenError_ == kPortInUseText)
        return lostPortName() +
               " is in use by another program.\nClose the other program, then try again.";
    return lostPortName() + " could not be opened: " + lastOpenError_ + ".";
}

void TModThread::ReleasePort() {
    if (!IsPortOpen()) return;
    {
        std::lock_guard lock(mutex_);
        keptPort_ = KeptPort::Released;
    }
    releasePort();
    refreshState();
}

std::string TModThread::PortStatusText() const {
    if (portNumber_ == 0) return {};
    if (PortUnopened() && !IsNetwork())
        return ComPortTable::comName(portNumber_) + (lastOpenError_ == kPortInUseText
                                                         ? " is in use by another program"
                                                         : " cannot be opened");
    return PortText();
}

}  // namespace tessaline
