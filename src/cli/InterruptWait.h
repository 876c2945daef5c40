#pragma once
// Ctrl-C (SIGINT) and SIGTERM, or the console's Ctrl-C and Ctrl-Break on Windows, for a
// command that runs until it is told to stop. While one of these exists the interrupt
// does not end the program: on Linux the two signals are blocked for the thread that made
// it and the threads it starts afterwards (so that no transaction of the link is cut short
// by them) and taken only by wait(); on Windows a console handler notes them. Everything
// is restored afterwards.

#include <chrono>
#include <memory>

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
    struct Held;  // what the system needs to take the interrupt and to restore it
    std::unique_ptr<Held> held_;
    bool interrupted_ = false;
};

}  // namespace tessaline::cli
