#pragma once
// Timers for a user-interaction service without an event loop (the command-line tool, a
// benchmark): the ticks run on the thread that calls run(), each when it falls due, and
// the waits between them are the caller's (so that it can stop on a signal).

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include "ui/Ui.h"

namespace tessaline {

class TimerQueue {
public:
    using Clock = std::chrono::steady_clock;

    std::unique_ptr<UiTimer> start(std::chrono::milliseconds interval, std::function<void()> tick) {
        auto timer = std::make_shared<Timer>(
            Timer{interval, Clock::now() + interval, std::move(tick), true});
        timers_.push_back(timer);
        return std::make_unique<Handle>(timer);
    }

    // Runs the ticks as they fall due until no timer is left or `wait` (given the time to
    // the next tick) returns false. A tick that ran late is not repeated to catch up.
    void run(const std::function<bool(std::chrono::milliseconds)>& wait) {
        for (;;) {
            std::erase_if(timers_, [](const auto& t) { return !t->alive; });
            if (timers_.empty()) return;
            const std::shared_ptr<Timer> next =
                *std::min_element(timers_.begin(), timers_.end(),
                                  [](const auto& a, const auto& b) { return a->due < b->due; });
            const auto now = Clock::now();
            if (next->due > now) {
                const auto left = std::chrono::ceil<std::chrono::milliseconds>(next->due - now);
                if (!wait(left)) return;
                continue;
            }
            next->due += next->interval;
            if (next->due <= now) next->due = now + next->interval;
            next->tick();
        }
    }

private:
    struct Timer {
        std::chrono::milliseconds interval;
        Clock::time_point due;
        std::function<void()> tick;
        bool alive;
    };
    class Handle : public UiTimer {
    public:
        explicit Handle(std::shared_ptr<Timer> timer) : timer_(std::move(timer)) {}
        ~Handle() override { timer_->alive = false; }

    private:
        std::shared_ptr<Timer> timer_;
    };

    std::vector<std::shared_ptr<Timer>> timers_;
};

}  // namespace tessaline
