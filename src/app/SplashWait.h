#pragma once
// The start-up's wait for the splash: window events keep running until the splash's timer
// has switched itself off. The clock and the pause between looks are passed in, so that a
// test runs the second of splash time on a clock of its own.

#include <chrono>
#include <functional>

#include "app/TStartUpForm.h"
#include "ui/Ui.h"

namespace tessaline::app {

struct StartUpClock {
    std::function<TStartUpForm::Clock::time_point()> now = [] {
        return TStartUpForm::Clock::now();
    };
    std::function<void(std::chrono::milliseconds)> sleep;  // empty: the thread sleeps
};

void WaitForSplash(Ui& ui, TStartUpForm& splash, const StartUpClock& clock);

}  // namespace tessaline::app
