/*
 * Turns Ctrl-C and Ctrl-Break into an event that wait() sleeps on, so a press cuts the sleep
 * short.
 */
#include <windows.h>

#include <algorithm>

#include "cli/InterruptWait.h"

namespace tessaline::cli {

namespace {

// Set by the console handler, which the system runs on a thread of its own.
HANDLE interruptEvent() {
    // Manual reset: once set, the event stays set until the next constructor clears it.
    static const HANDLE event = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    return event;
}

BOOL WINAPI takeInterrupt(DWORD kind) {
    // FALSE hands other kinds, such as closing the console, to the next handler.
    if (kind != CTRL_C_EVENT && kind != CTRL_BREAK_EVENT) return FALSE;
    SetEvent(interruptEvent());
    return TRUE;
}

}  // namespace

struct InterruptWait::Held {};

InterruptWait::InterruptWait() : held_(std::make_unique<Held>()) {
    ResetEvent(interruptEvent());
    SetConsoleCtrlHandler(takeInterrupt, TRUE);
}

InterruptWait::~InterruptWait() { SetConsoleCtrlHandler(takeInterrupt, FALSE); }

bool InterruptWait::wait(std::chrono::milliseconds time) {
    if (interrupted_) return false;
    // A negative time becomes 0, which only polls the event.
    const auto ms = static_cast<DWORD>(std::max<long long>(time.count(), 0));
    if (WaitForSingleObject(interruptEvent(), ms) == WAIT_OBJECT_0) interrupted_ = true;
    return !interrupted_;
}

}  // namespace tessaline::cli
