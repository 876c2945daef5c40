#pragma once
// The user-interaction service for tests. It records every message box, input query and
// file dialog, and answers them from a script that the test sets up beforehand. A box, query
// or dialog that the script does not answer fails the test with its text (and is then
// answered with Cancel / No, or the only button it has).
//
// A window of the control model shown through showForm runs the next scripted window
// handler, which plays the user (picks an item, presses a button); a modal window that the
// handler leaves open fails the test and is closed.
//
// Timers fire only when the test moves the fake clock on (advance, or a pause of the code
// under test), each at its own due times, in time order.
//
// The thread that creates the fake is the UI thread: jobs it passes to runOnUiThread run at
// once, jobs from other threads wait for pump() or pumpUntil().

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "ui/Ui.h"

namespace tessaline::test {

struct MessageBoxRecord {
    std::string text;
    std::string title;
    MsgIcon icon = MsgIcon::None;
    MsgButtons buttons = MsgButtons::Ok;
    std::optional<MsgResult> defaultButton;  // when the box names one
};

struct InputQueryRecord {
    std::string title;
    std::string prompt;
    std::string proposal;
};

struct FileDialogRecord {
    bool save = false;
    FileDialogOptions options;
};

struct FormRecord {
    std::string caption;
    bool modal = false;
};

class FakeUi : public Ui {
public:
    FakeUi();

    // Script: answers in the order the boxes will appear.
    void answer(MsgResult result);
    // Boxes with only an OK button are answered OK without a script (still recorded).
    void acceptOkBoxes(bool accept = true);
    // The next input query: the entered text, or cancel (nothing).
    void answerInput(std::optional<std::string> value);
    // The next open or save dialog: the chosen path, or cancel (nothing).
    void answerOpenFile(std::optional<std::string> path);
    void answerSaveFile(std::optional<std::string> path);
    // What the user does in the next window shown.
    void answerForm(std::function<void(forms::Form&)> user);

    std::vector<MessageBoxRecord> messages() const;
    std::vector<InputQueryRecord> inputQueries() const;
    std::vector<FileDialogRecord> fileDialogs() const;
    std::vector<FormRecord> forms() const;
    // Answers scripted but never asked for.
    std::size_t unusedAnswers() const;
    void clearRecords();

    void setNow(std::chrono::system_clock::time_point now);
    // Moves the clock on by `step`, firing the timers that fall due on the way.
    void advance(std::chrono::milliseconds step);
    // Timers started and not yet destroyed.
    int runningTimers() const;
    // The waits of pause(), in order.
    std::vector<std::chrono::milliseconds> pauses() const;
    void setDecimalSeparator(char separator);

    // How many times the code under test pumped.
    int pumpCount() const;
    // Runs queued jobs until `done` holds or `timeout` passes; true when `done` held.
    bool pumpUntil(const std::function<bool()>& done,
                   std::chrono::milliseconds timeout = std::chrono::seconds(10));

    MsgResult messageBox(const std::string& text, const std::string& title, MsgIcon icon,
                         MsgButtons buttons) override;
    MsgResult messageBoxDefault(const std::string& text, const std::string& title, MsgIcon icon,
                                MsgButtons buttons, MsgResult defaultButton) override;
    bool inputQuery(const std::string& title, const std::string& prompt,
                    std::string& value) override;
    std::optional<std::string> openFileDialog(const FileDialogOptions& options) override;
    std::optional<std::string> saveFileDialog(const FileDialogOptions& options) override;
    void showForm(forms::Form& form, bool modal) override;
    void pump() override;
    void runOnUiThread(std::function<void()> job) override;
    std::chrono::system_clock::time_point now() override;
    char decimalSeparator() override;
    std::unique_ptr<UiTimer> startTimer(std::chrono::milliseconds interval,
                                        std::function<void()> tick) override;
    // Pumps once and moves the clock on by `duration`, without sleeping.
    void pause(std::chrono::milliseconds duration) override;

private:
    struct Timer {
        std::chrono::milliseconds interval;
        std::chrono::system_clock::time_point due;
        std::function<void()> tick;
        bool alive = true;
    };
    class TimerHandle;

    std::optional<std::string> fileDialog(bool save, const FileDialogOptions& options);
    MsgResult recordBox(MessageBoxRecord record);
    void runQueuedJobs();

    mutable std::mutex mutex_;
    std::condition_variable jobArrived_;
    const std::thread::id uiThread_;
    std::deque<MsgResult> answers_;
    std::deque<std::optional<std::string>> inputs_;
    std::deque<std::optional<std::string>> openFiles_;
    std::deque<std::optional<std::string>> saveFiles_;
    std::deque<std::function<void(forms::Form&)>> formUsers_;
    bool acceptOk_ = false;
    std::vector<MessageBoxRecord> messages_;
    std::vector<InputQueryRecord> inputQueries_;
    std::vector<FileDialogRecord> fileDialogs_;
    std::vector<FormRecord> forms_;
    std::deque<std::function<void()>> jobs_;
    int pumps_ = 0;
    std::vector<std::shared_ptr<Timer>> timers_;
    std::vector<std::chrono::milliseconds> pauses_;
    std::chrono::system_clock::time_point now_;
    char separator_ = '.';
};

}  // namespace tessaline::test
