#pragma once
// The start-up form: the splash shown while the program starts, and the About box. It
// shows the program's name and version on a dark blue ground.
//
// As a splash it stays at least one second: its timer (started when the form is shown)
// switches itself off after one interval, and the start-up waits for that. A click or key
// press closes the About box but not the splash. Time is passed in, so that a test can
// run the timer without waiting.

#include <chrono>
#include <string>

#include "forms/Form.h"

namespace tessaline::app {

class TStartUpForm : public forms::Form {
public:
    using Clock = std::chrono::steady_clock;

    static constexpr int kWidth = 319;
    static constexpr int kHeight = 283;
    static constexpr std::chrono::milliseconds kTimerInterval{1000};

    // `ownerCaption` is the main window's caption (the application title when empty).
    TStartUpForm(std::string versionText, std::string ownerCaption);

    bool SplashMode() const { return splash_; }
    // The caller clears splash mode for the About box, before showing it.
    void SetSplashMode(bool splash) { splash_ = splash; }
    // The About box's line on where the settings and backups are ("portable: <folder>").
    void SetFilesPlace(std::string place) { filesPlace_ = std::move(place); }

    // Run when the form is shown: fills the labels and, in splash mode, starts the timer.
    void FormShow(Clock::time_point now);

    bool TimerEnabled() const { return timerEnabled_; }
    // Runs the timer: when an interval has passed since it started, it ticks.
    void Poll(Clock::time_point now);
    // The timer's tick: it switches itself off.
    void TimerTick() { timerEnabled_ = false; }

    // A click on a label or the picture, or a key press: closes the About box only.
    void Click();
    void KeyPress() { Click(); }

private:
    std::string versionText_;
    std::string ownerCaption_;
    std::string filesPlace_;
    bool splash_ = true;
    bool timerEnabled_ = false;
    Clock::time_point timerStarted_{};
};

}  // namespace tessaline::app
