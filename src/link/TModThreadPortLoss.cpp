// A port that fails under the link: a USB adapter unplugged, a device node gone, a
// pseudo-terminal whose other end closed. Every later read and write of the handle would
// fail too, so the link closes it at once, says so once, and opens the same path again
// when the next transaction starts.

#include "link/TModThread.h"

namespace tessaline {

namespace {

constexpr const char* kPortLostCaption = "Port lost";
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
        portLost_ = true;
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
        wasLost = portLost_;
        portLost_ = false;
    }
    if (wasLost) refreshState();
}

// Opens the lost port by the path it had, trying once more after a short pause. A port
// that stays away is reported once per operation (or once, outside operations).
bool TModThread::reopenLostPort() {
    if (!PortLost() || IsPortOpen()) return true;
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (attempt > 0) waitPumping([] { return false; }, kReopenPause);
        if (openPath(portNumber_, portPath_)) return true;
    }
    if (!reopenFailureShown_) {
        reopenFailureShown_ = true;
        tell(lostPortName() + " is lost and could not be opened again: " + lastOpenError_ +
                 (IsNetwork() ? ".\nCheck that the gateway is on and reachable, then try again."
                              : ".\nCheck the adapter and its cable, then try again."),
             kPortLostCaption, MsgIcon::Warning);
    }
    return false;
}

}  // namespace tessaline
