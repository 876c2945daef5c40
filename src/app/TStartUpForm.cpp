/*
 * Sets up the frame and labels once, refreshes the texts on each showing, and runs the splash
 * timer from times the caller passes in. Splash mode has to be set before FormShow, which reads it
 * to decide between starting the timer and showing the files line. The timer running out does not
 * hide the form; here only Click does, outside splash mode.
 */
#include "app/TStartUpForm.h"

#include "app/StartUpFormDescription.h"
#include "forms/Label.h"
#include "forms/Panel.h"

namespace tessaline::app {

namespace {

constexpr forms::Colour kDarkBlue = forms::Colour::rgb(0x00, 0x00, 0x80);
constexpr forms::Colour kWhite = forms::Colour::rgb(0xFF, 0xFF, 0xFF);
constexpr const char* kApplicationTitle = "Tessaline";

}  // namespace

TStartUpForm::TStartUpForm(std::string versionText, std::string ownerCaption)
    : Form(describeStartUpForm()),
      versionText_(std::move(versionText)),
      ownerCaption_(std::move(ownerCaption)) {
    setCaption(kApplicationTitle);
    panel("FramePanel").setColour(kDarkBlue);
    for (const char* name : {"TitleLabel", "VersionLabel", "ContactLabel", "FilesLabel"}) {
        forms::Label& text = label(name);
        text.setFontColour(kWhite);
        text.OnClick = [this](forms::Label&) { Click(); };
    }
}

void TStartUpForm::FormShow(Clock::time_point now) {
    label("TitleLabel").setCaption(ownerCaption_.empty() ? kApplicationTitle : ownerCaption_);
    label("VersionLabel").setCaption(versionText_);
    label("FilesLabel").setCaption(splash_ ? std::string() : filesPlace_);
    if (!splash_) return;
    timerEnabled_ = true;
    timerStarted_ = now;
}

void TStartUpForm::Poll(Clock::time_point now) {
    // Shown at time 0, the timer is still on at 999 ms and goes off at the first Poll from 1000 ms
    // on.
    if (timerEnabled_ && now - timerStarted_ >= kTimerInterval) TimerTick();
}

void TStartUpForm::Click() {
    if (!splash_) setVisible(false);
}

}  // namespace tessaline::app
