/*
 * Plays the user, the clock and the UI thread's job queue for code under test. Each prompt is
 * recorded first and then takes the front entry of its script queue; an empty queue fails the
 * test, except for OK boxes that are accepted in advance. Time stands still until setNow, advance
 * or pause moves it. One non-recursive mutex guards scripts, records, jobs and clock, so timer
 * ticks, jobs, window handlers and pumpUntil's condition are called with it released, because they
 * may call back into the fake.
 */
#include "support/FakeUi.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "forms/Form.h"

namespace tessaline::test {

namespace {

const char* buttonsName(MsgButtons buttons) {
    switch (buttons) {
        case MsgButtons::Ok:
            return "OK";
        case MsgButtons::OkCancel:
            return "OK/Cancel";
        case MsgButtons::YesNo:
            return "Yes/No";
        case MsgButtons::YesNoCancel:
            return "Yes/No/Cancel";
        case MsgButtons::SaveDiscardCancel:
            return "Save/Discard/Cancel";
        case MsgButtons::OkShowChangesCancel:
            return "OK/Show changes/Cancel";
        case MsgButtons::OkReport:
            return "OK/Report";
    }
    return "?";
}

// 2024-03-15 10:30:00 UTC: a fixed, ordinary moment.
constexpr std::chrono::system_clock::time_point kStartTime{std::chrono::seconds(1710498600)};

}  // namespace

// The constructing thread is fixed here as the UI thread, so create the fake on the thread that
// will pump.
FakeUi::FakeUi() : uiThread_(std::this_thread::get_id()), now_(kStartTime) {}

void FakeUi::answer(MsgResult result) {
    std::lock_guard lock(mutex_);
    answers_.push_back(result);
}

void FakeUi::acceptOkBoxes(bool accept) {
    std::lock_guard lock(mutex_);
    acceptOk_ = accept;
}

void FakeUi::answerInput(std::optional<std::string> value) {
    std::lock_guard lock(mutex_);
    inputs_.push_back(std::move(value));
}

void FakeUi::answerOpenFile(std::optional<std::string> path) {
    std::lock_guard lock(mutex_);
    openFiles_.push_back(std::move(path));
}

void FakeUi::answerSaveFile(std::optional<std::string> path) {
    std::lock_guard lock(mutex_);
    saveFiles_.push_back(std::move(path));
}

void FakeUi::answerForm(std::function<void(forms::Form&)> user) {
    std::lock_guard lock(mutex_);
    formUsers_.push_back(std::move(user));
}

std::vector<MessageBoxRecord> FakeUi::messages() const {
    std::lock_guard lock(mutex_);
    return messages_;
}

std::vector<InputQueryRecord> FakeUi::inputQueries() const {
    std::lock_guard lock(mutex_);
    return inputQueries_;
}

std::vector<FileDialogRecord> FakeUi::fileDialogs() const {
    std::lock_guard lock(mutex_);
    return fileDialogs_;
}

std::vector<FormRecord> FakeUi::forms() const {
    std::lock_guard lock(mutex_);
    return forms_;
}

// Useful at the end of a test: anything above zero means that an expected prompt or window never
// came.
std::size_t FakeUi::unusedAnswers() const {
    std::lock_guard lock(mutex_);
    return answers_.size() + inputs_.size() + openFiles_.size() + saveFiles_.size() +
           formUsers_.size();
}

// Clears what was shown, not what is scripted; the pump count and the list of pauses stay too.
void FakeUi::clearRecords() {
    std::lock_guard lock(mutex_);
    messages_.clear();
    inputQueries_.clear();
    fileDialogs_.clear();
    forms_.clear();
}

// Fires no timers and leaves their due times alone; a timer whose due time is jumped over fires in
// the next advance that reaches it.
void FakeUi::setNow(std::chrono::system_clock::time_point now) {
    std::lock_guard lock(mutex_);
    now_ = now;
}

// The caller's end of a timer. Destroying it only clears the flag, and advance drops the entry
// later. Since advance holds its own reference during a tick, a tick may destroy its own handle.
class FakeUi::TimerHandle : public UiTimer {
public:
    explicit TimerHandle(std::shared_ptr<Timer> timer) : timer_(std::move(timer)) {}
    ~TimerHandle() override { timer_->alive = false; }

private:
    std::shared_ptr<Timer> timer_;
};

// Goes from due time to due time instead of jumping to the end, so each tick sees its own time in
// now(). With a 100 ms timer just started, a step of 250 ms fires it at 100 and 200, then sets the
// clock to 250; the next tick is due at 300.
void FakeUi::advance(std::chrono::milliseconds step) {
    std::chrono::system_clock::time_point target;
    {
        std::lock_guard lock(mutex_);
        target = now_ + step;
    }
    for (;;) {
        std::shared_ptr<Timer> next;
        {
            std::lock_guard lock(mutex_);
            // Repeated every round, so a timer stopped by the previous tick does not fire any
            // more.
            std::erase_if(timers_, [](const auto& t) { return !t->alive; });
            for (const auto& t : timers_)
                if (t->due <= target && (!next || t->due < next->due)) next = t;
            if (!next) {
                now_ = target;
                return;
            }
            now_ = next->due;
            // Rescheduled before the tick runs, so a tick that itself pauses or advances does not
            // meet the same due time again.
            next->due += next->interval;
        }
        next->tick();
    }
}

int FakeUi::runningTimers() const {
    std::lock_guard lock(mutex_);
    // Stopped timers can remain in the list until the next advance, hence the count by flag and
    // not by size.
    return static_cast<int>(
        std::count_if(timers_.begin(), timers_.end(), [](const auto& t) { return t->alive; }));
}

std::vector<std::chrono::milliseconds> FakeUi::pauses() const {
    std::lock_guard lock(mutex_);
    return pauses_;
}

// The first tick comes one full interval after the current fake time. The interval must be above
// zero, since advance gets past a timer by adding it to the due time.
std::unique_ptr<UiTimer> FakeUi::startTimer(std::chrono::milliseconds interval,
                                            std::function<void()> tick) {
    std::lock_guard lock(mutex_);
    auto timer = std::make_shared<Timer>(Timer{interval, now_ + interval, std::move(tick)});
    timers_.push_back(timer);
    return std::make_unique<TimerHandle>(timer);
}

void FakeUi::pause(std::chrono::milliseconds duration) {
    {
        std::lock_guard lock(mutex_);
        pauses_.push_back(duration);
    }
    // Waiting jobs run at the old time, before the clock moves and timers fire. The lock is
    // already released, as both calls take it themselves.
    pump();
    advance(duration);
}

void FakeUi::setDecimalSeparator(char separator) {
    std::lock_guard lock(mutex_);
    separator_ = separator;
}

int FakeUi::pumpCount() const {
    std::lock_guard lock(mutex_);
    return pumps_;
}

// The timeout is real time, not the fake clock, because it waits for other threads. The condition
// is checked again when a job arrives; if it comes true without one, that is noticed only at the
// timeout.
bool FakeUi::pumpUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        runQueuedJobs();
        if (done()) return true;
        std::unique_lock lock(mutex_);
        // Testing the queue under the lock catches a job that arrived after runQueuedJobs
        // returned, whose notification would otherwise be missed.
        if (!jobArrived_.wait_until(lock, deadline, [this] { return !jobs_.empty(); })) break;
    }
    runQueuedJobs();
    return done();
}

MsgResult FakeUi::messageBox(const std::string& text, const std::string& title, MsgIcon icon,
                             MsgButtons buttons) {
    return recordBox({text, title, icon, buttons, std::nullopt});
}

MsgResult FakeUi::messageBoxDefault(const std::string& text, const std::string& title, MsgIcon icon,
                                    MsgButtons buttons, MsgResult defaultButton) {
    return recordBox({text, title, icon, buttons, defaultButton});
}

MsgResult FakeUi::recordBox(MessageBoxRecord record) {
    std::lock_guard lock(mutex_);
    messages_.push_back(record);
    // A scripted answer goes first, even to an OK box while OK boxes are accepted. With Yes queued
    // for a later question, an OK box shown before it would take the Yes.
    if (!answers_.empty()) {
        const MsgResult result = answers_.front();
        answers_.pop_front();
        return result;
    }
    if (!(acceptOk_ &&
          (record.buttons == MsgButtons::Ok || record.buttons == MsgButtons::OkReport)))
        ADD_FAILURE() << "unscripted message box (" << buttonsName(record.buttons)
                      << ")\n  title: \"" << record.title << "\"\n  text: \"" << record.text
                      << "\"";
    // Accepted OK boxes leave here too. The answer follows from the set of buttons; a default
    // button is recorded but has no influence.
    return refusingAnswer(record.buttons);  // an unscripted box
}

bool FakeUi::inputQuery(const std::string& title, const std::string& prompt, std::string& value) {
    std::lock_guard lock(mutex_);
    // Recorded before the answer overwrites `value`, so the record keeps the text the box
    // proposed.
    inputQueries_.push_back({title, prompt, value});
    if (inputs_.empty()) {
        ADD_FAILURE() << "unscripted input query\n  title: \"" << title << "\"\n  prompt: \""
                      << prompt << "\"";
        return false;
    }
    std::optional<std::string> entered = std::move(inputs_.front());
    inputs_.pop_front();
    // A scripted cancel returns the same as an unscripted query but does not fail the test;
    // `value` keeps the proposal in both cases.
    if (!entered) return false;
    value = std::move(*entered);
    return true;
}

std::optional<std::string> FakeUi::openFileDialog(const FileDialogOptions& options) {
    return fileDialog(false, options);
}

std::optional<std::string> FakeUi::saveFileDialog(const FileDialogOptions& options) {
    return fileDialog(true, options);
}

std::optional<std::string> FakeUi::fileDialog(bool save, const FileDialogOptions& options) {
    std::lock_guard lock(mutex_);
    fileDialogs_.push_back({save, options});
    auto& script = save ? saveFiles_ : openFiles_;
    if (script.empty()) {
        ADD_FAILURE() << "unscripted " << (save ? "save" : "open") << " file dialog\n  title: \""
                      << options.title << "\"";
        return std::nullopt;
    }
    std::optional<std::string> path = std::move(script.front());
    script.pop_front();
    return path;
}

// The window's handlers run without the lock: they show boxes through this fake.
void FakeUi::showForm(forms::Form& form, bool modal) {
    std::function<void(forms::Form&)> user;
    {
        std::lock_guard lock(mutex_);
        forms_.push_back({form.caption(), modal});
        if (!formUsers_.empty()) {
            user = std::move(formUsers_.front());
            formUsers_.pop_front();
        }
    }
    // Shown before the handler runs, so the handler finds an open window and a modal one has to be
    // closed by it.
    form.setVisible(true);
    if (!user) {
        ADD_FAILURE() << "unscripted window \"" << form.caption() << "\"";
        form.setVisible(false);
        return;
    }
    user(form);
    // A modeless window may stay open after the handler returns.
    if (modal && form.visible()) {
        ADD_FAILURE() << "modal window \"" << form.caption() << "\" was left open";
        form.setVisible(false);
    }
}

void FakeUi::pump() {
    {
        std::lock_guard lock(mutex_);
        // Counts calls to pump, including the one in each pause; pumpUntil runs the jobs directly
        // and is not counted.
        ++pumps_;
    }
    runQueuedJobs();
}

void FakeUi::runOnUiThread(std::function<void()> job) {
    // On the UI thread the job runs inside this call, ahead of jobs that other threads have
    // already queued.
    if (std::this_thread::get_id() == uiThread_) {
        job();
        return;
    }
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    jobArrived_.notify_all();
}

std::chrono::system_clock::time_point FakeUi::now() {
    std::lock_guard lock(mutex_);
    return now_;
}

char FakeUi::decimalSeparator() {
    std::lock_guard lock(mutex_);
    return separator_;
}

// Jobs run without the lock: they may call back into the fake or queue further jobs.
void FakeUi::runQueuedJobs() {
    for (;;) {
        std::function<void()> job;
        {
            std::lock_guard lock(mutex_);
            if (jobs_.empty()) return;
            // Taken off the queue before it runs, so a job that pumps does not start itself again.
            // Jobs queued meanwhile are run by the same loop, which ends when the queue is empty.
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        job();
    }
}

}  // namespace tessaline::test
