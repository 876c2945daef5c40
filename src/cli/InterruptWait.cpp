#include "cli/InterruptWait.h"

#include <pthread.h>

#include <cerrno>
#include <ctime>

namespace tessaline::cli {

InterruptWait::InterruptWait() {
    sigemptyset(&signals_);
    sigaddset(&signals_, SIGINT);
    sigaddset(&signals_, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals_, &previous_);
}

InterruptWait::~InterruptWait() { pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }

bool InterruptWait::wait(std::chrono::milliseconds time) {
    if (interrupted_) return false;
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(time);
    timespec timeout{static_cast<std::time_t>(seconds.count()),
                     static_cast<long>(std::chrono::nanoseconds(time - seconds).count())};
    for (;;) {
        const int taken = sigtimedwait(&signals_, nullptr, &timeout);
        if (taken > 0) {
            interrupted_ = true;
            return false;
        }
        if (errno == EAGAIN) return true;  // the time passed
        if (errno != EINTR) return true;
    }
}

}  // namespace tessaline::cli
