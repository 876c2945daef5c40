#pragma once
// The user-interaction service. Every layer that must ask or tell the user, keep the
// windows alive during a wait, or know the time and the locale receives one of these.
// The GUI implements it with Qt, the command-line tool non-interactively, and the tests
// with a scripted fake that records every box.

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

namespace tessaline {

namespace forms {
class Form;
}

enum class MsgIcon { None, Information, Warning, Error, Question };
// SaveDiscardCancel shows the buttons "Save", "Discard" and "Cancel"; they answer Yes, No
// and Cancel.
// OkShowChangesCancel adds "Show changes" between OK and Cancel; it answers ShowChanges.
// OkReport: "OK" and "Report…" (the confirmation of a verified write).
enum class MsgButtons {
    Ok,
    OkCancel,
    YesNo,
    YesNoCancel,
    SaveDiscardCancel,
    OkShowChangesCancel,
    OkReport
};
enum class MsgResult { Ok, Cancel, Yes, No, ShowChanges, Report };

// The answer of a box closed without one of its buttons (Escape, the window's close
// button), and of one nobody can answer: its refusing button.
inline MsgResult refusingAnswer(MsgButtons buttons) {
    if (buttons == MsgButtons::Ok || buttons == MsgButtons::OkReport) return MsgResult::Ok;
    return buttons == MsgButtons::YesNo ? MsgResult::No : MsgResult::Cancel;
}

struct FileDialogOptions {
    std::string title;
    std::string filter;      // "Configuration files (*.cvc)|*.cvc|All files (*.*)|*.*"
    std::string defaultExt;  // without the dot, e.g. "cvc"
    std::string initialDir;
    std::string fileName;  // proposed name
};

// A repeating timer of the user-interface thread; it stops when destroyed.
class UiTimer {
public:
    virtual ~UiTimer() = default;
};

class Ui {
public:
    virtual ~Ui() = default;

    // A message box. May be called from any thread; the GUI marshals it to its own.
    virtual MsgResult messageBox(const std::string& text, const std::string& title, MsgIcon icon,
                                 MsgButtons buttons) = 0;
    // The same box with `defaultButton` as the one that Enter presses, for a question whose
    // hasty answer would do harm. A service without that notion shows the plain box.
    virtual MsgResult messageBoxDefault(const std::string& text, const std::string& title,
                                        MsgIcon icon, MsgButtons buttons, MsgResult defaultButton) {
        (void)defaultButton;
        return messageBox(text, title, icon, buttons);
    }
    // One-line input dialog; false when cancelled. `value` holds the proposal on entry.
    virtual bool inputQuery(const std::string& title, const std::string& prompt,
                            std::string& value) = 0;
    virtual std::optional<std::string> openFileDialog(const FileDialogOptions& options) = 0;
    virtual std::optional<std::string> saveFileDialog(const FileDialogOptions& options) = 0;

    // Shows a window of the control model (a dialog such as the device-type choice or the
    // save/export dialog). Modal: returns once the window's model has hidden itself
    // (Form::setVisible(false)), while events keep being handled. Modeless: returns at once.
    // A service without windows (the command-line tool) returns at once and leaves the
    // window untouched, which its callers treat as cancelled.
    virtual void showForm(forms::Form& form, bool modal) {
        (void)form;
        (void)modal;
    }

    // Handle pending window events without blocking (called by waits on the UI thread).
    virtual void pump() = 0;
    // Run `job` on the user-interface thread: at once when called there, otherwise queued
    // and run by the UI thread's event handling (pump() included). Used by the link's
    // worker to deliver status changes.
    virtual void runOnUiThread(std::function<void()> job) = 0;
    // Calls `tick` on the user-interface thread every `interval` (also from within pump())
    // until the returned timer is destroyed. A service without an event loop has no
    // timers and returns none.
    virtual std::unique_ptr<UiTimer> startTimer(std::chrono::milliseconds interval,
                                                std::function<void()> tick) {
        (void)interval;
        (void)tick;
        return nullptr;
    }
    // Waits `duration` on the user-interface thread while window events keep running.
    virtual void pause(std::chrono::milliseconds duration) {
        constexpr std::chrono::milliseconds kSlice{10};
        const auto end = std::chrono::steady_clock::now() + duration;
        for (;;) {
            pump();
            const auto left = end - std::chrono::steady_clock::now();
            if (left <= std::chrono::steady_clock::duration::zero()) return;
            std::this_thread::sleep_for(
                std::min<std::chrono::steady_clock::duration>(left, kSlice));
        }
    }
    // Wall-clock now; tests fix it.
    virtual std::chrono::system_clock::time_point now() = 0;
    // The locale's decimal separator, '.' or ','.
    virtual char decimalSeparator() = 0;
};

}  // namespace tessaline
