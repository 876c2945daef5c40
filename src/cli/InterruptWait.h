#pragma once
// Ctrl-C (SIGINT) and SIGTERM for a command that runs until it is told to stop. While one
// of these exists the two signals are blocked for the thread that made it and the threads
// it starts afterwards (so that no transaction of the link is cut short by them); they are
// taken only by wait(). The signal mask is restored afterwards.

#include <chrono>
#include <csignal>

namespace tessaline::cli {

class InterruptWait {
public:
    InterruptWait();
    ~InterruptWait();
    InterruptWait(const InterruptWait&) = delete;
    InterruptWait& operator=(const InterruptWait&) = delete;

    // Sleeps up to `time`; false, at once, when an interrupt came (now or before).
    bool wait(std::chrono::milliseconds time);
    bool interrupted() const { return interrupted_; }

private:
    sigset_t signals_;
    sigset_t previous_;
    bool interrupted_ = false;
};

}  // namespace tessaline::cli
