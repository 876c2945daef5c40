#pragma once
// The user-interaction service for the browser page. The thread that makes it is the
// model's thread (the "user-interface thread" of the core): it runs the jobs the server
// posts (the user's input, dialog answers), the timers, and the model's handlers. A message
// box, the one-line input, a file to open or a modal window become a dialog on the board;
// the model's thread keeps running jobs until the page answers it. A file to save is
// written into the session's scratch folder and offered to the page as a download; a file
// to open is the one the page uploads for that dialog.
//
// Input to a window is refused while a message box, or a modal window above it, waits for
// its answer, as a desktop refuses it.

#include <atomic>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "ui/TimerQueue.h"
#include "ui/Ui.h"
#include "web/ControlInput.h"
#include "web/StateBoard.h"
#include "web/WebBinder.h"

namespace tessaline::web {

class WebUi : public Ui {
public:
    // `scratch` holds the session's downloads and uploads; it is made when missing.
    WebUi(StateBoard& board, std::filesystem::path scratch);
    // The models of windows still shown may be gone by now: they are not touched.
    ~WebUi() override;

    // The program's main window, number 1 on the page.
    void bindMainForm(forms::Form& form);
    // Stops watching every window and takes them off the board. Call it while the windows'
    // models exist.
    void closeAllForms();
    // A command outside every window (the link's menu): shown by the page as a menu entry
    // with `caption`, run on the model's thread when chosen.
    void addCommand(const std::string& name, const std::string& caption, std::function<void()> run);

    // From any thread. The input is put into its window on the model's thread.
    void submitInput(UserInput input);
    // Answers dialog `dialog` with the button named `answer` ("ok", "cancel", "yes", "no",
    // "showChanges", "report"); `value` is the text of a one-line input. An answer that the
    // dialog has not (or a dialog long gone) is ignored.
    void submitAnswer(int dialog, std::string answer, std::string value = {});
    // Answers the open-file dialog `dialog` with a file the server received into
    // uploadFolder(dialog).
    void submitUpload(int dialog, std::filesystem::path file);
    std::filesystem::path uploadFolder(int dialog) const;
    // The file of download `id`, none when there is no such download.
    std::optional<std::filesystem::path> download(int id) const;

    // Runs jobs and timers on the model's thread until stop() is called.
    void run();
    // Runs jobs and timers until `done` holds or `timeout` passes; false on time-out.
    bool runUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout);
    // From any thread: run() returns, and every waiting dialog is answered with its
    // refusing button, so that the model's handlers unwind.
    void stop();
    bool stopping() const { return stopping_; }

    // Applies input on the model's thread (what a posted input runs).
    InputResult handleInput(const UserInput& input);
    WebBinder* binder(int id) const;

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
    std::unique_ptr<UiTimer> startTimer(std::chrono::milliseconds interval,
                                        std::function<void()> tick) override;
    std::chrono::system_clock::time_point now() override;
    char decimalSeparator() override { return '.'; }

private:
    struct Answer {
        std::string button;
        std::string value;
        std::optional<std::filesystem::path> file;
    };

    bool onModelThread() const { return std::this_thread::get_id() == modelThread_; }
    void post(std::function<void()> job);
    // Runs what is due, else waits for a job until `deadline`.
    void runOnce(std::chrono::steady_clock::time_point deadline);
    bool runJobs();
    // Runs the ticks due; the time to the next tick, none when no timer runs.
    std::optional<std::chrono::milliseconds> runTimers();
    // Shows a dialog and runs jobs until it is answered (or the service stops).
    Answer ask(const std::string& json, int id);
    MsgResult box(const std::string& text, const std::string& title, MsgIcon icon,
                  MsgButtons buttons, std::optional<MsgResult> defaultButton);
    WebBinder& bind(forms::Form& form, bool modal);
    void dropHiddenForms();
    void publishDownloads();
    void publishCommands();

    StateBoard& board_;
    std::filesystem::path scratch_;
    std::thread::id modelThread_;
    std::atomic<bool> stopping_{false};

    mutable std::mutex jobsMutex_;
    std::condition_variable jobsChanged_;
    std::deque<std::function<void()>> jobs_;

    std::map<int, std::unique_ptr<WebBinder>> binders_;
    std::map<const forms::Form*, int> formIds_;
    std::vector<int> modalStack_;
    int nextFormId_ = 1;

    int nextDialog_ = 0;
    std::vector<std::pair<int, std::string>> openDialogs_;  // id and JSON, innermost last
    std::map<int, std::vector<std::string>> dialogButtons_;
    std::map<int, Answer> answers_;

    TimerQueue timers_;

    struct Command {
        std::string name;
        std::string caption;
        std::function<void()> run;
    };
    std::vector<Command> commands_;

    mutable std::mutex downloadsMutex_;
    std::map<int, std::filesystem::path> downloads_;
    std::vector<int> pendingDownloads_;
    int nextDownload_ = 0;
};

}  // namespace tessaline::web
