/*
 * Keeps SIGINT and SIGTERM pending by blocking them in the thread's signal mask, then takes them
 * in wait(), which is both the sleep and the stop check. The object must be made before other
 * threads start, since a new thread inherits its creator's mask.
 */
#include "cli/InterruptWait.h"

#include <pthread.h>

#include <cerrno>
#include <csignal>
#include <ctime>

namespace tessaline::cli {

struct InterruptWait::Held {
    sigset_t signals;
    sigset_t previous;
};

InterruptWait::InterruptWait() : held_(std::make_unique<Held>()) {
    sigemptyset(&held_->signals);
    sigaddset(&held_->signals, SIGINT);
    sigaddset(&held_->signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &held_->signals, &held_->previous);
}

InterruptWait::~InterruptWait() { pthread_sigmask(SIG_SETMASK, &held_->previous, nullptr); }

bool InterruptWait::wait(std::chrono::milliseconds time) {
    if (interrupted_) return false;
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(time);
    // The nanosecond part must stay below one second, hence the split: 1500 ms becomes 1 s and
    // 500000000 ns.
    timespec timeout{static_cast<std::time_t>(seconds.count()),
                     static_cast<long>(std::chrono::nanoseconds(time - seconds).count())};
    for (;;) {
        const int taken = sigtimedwait(&held_->signals, nullptr, &timeout);
        if (taken > 0) {
            interrupted_ = true;
            return false;
        }
        if (errno == EAGAIN) return true;  // the time passed
        if (errno != EINTR) return true;
    }
}

}  // namespace tessaline::cli
