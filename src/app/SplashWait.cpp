/*
 * Alternates window events with polls of the splash until its timer is off; there is no time limit
 * here, so the clock passed in must advance.
 */
#include "app/SplashWait.h"

#include <thread>

namespace tessaline::app {

namespace {

constexpr std::chrono::milliseconds kLookInterval{20};

}  // namespace

void WaitForSplash(Ui& ui, TStartUpForm& splash, const StartUpClock& clock) {
    for (;;) {
        ui.pump();
        splash.Poll(clock.now());
        if (!splash.TimerEnabled()) return;
        if (clock.sleep)
            clock.sleep(kLookInterval);
        else
            std::this_thread::sleep_for(kLookInterval);
    }
}

}  // namespace tessaline::app
