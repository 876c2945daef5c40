/*
 * Queues work that other threads hand over and runs it on the model's thread, where a blocking
 * call such as a message box keeps the same loop turning until its answer arrives. post() fills
 * the queue; runOnce() runs jobs and ticks, drops hidden windows, offers finished downloads and
 * then sleeps, and run(), runUntil() and ask() are built on it. A job may open a dialog itself, so
 * these loops nest, and openDialogs_ and modalStack_ record the nesting with the innermost last.
 * The window, dialog and command tables have no lock and rely on use from the model's thread; the
 * job queue and the download table have a mutex each.
 */
#include "web/WebUi.h"

#include <algorithm>
#include <future>

#include "forms/Form.h"
#include "web/DialogText.h"
#include "web/JsonText.h"
#include "web/Utf8Path.h"

namespace tessaline::web {

namespace {

// Holds the innermost open dialog; the text is "null" once the last one has closed.
constexpr const char* kDialogKey = "dialog";
constexpr const char* kCommandsKey = "commands";
// The longest the model's thread sleeps without looking at stop() and the timers.
constexpr std::chrono::milliseconds kLongestWait{200};

}  // namespace

WebUi::WebUi(StateBoard& board, std::filesystem::path scratch)
    : board_(board), scratch_(std::move(scratch)), modelThread_(std::this_thread::get_id()) {
    // A failure here does not stop the start: saveFileDialog() creates its own folder below this
    // one and returns none if that fails.
    std::error_code ignored;
    std::filesystem::create_directories(scratch_, ignored);
    board_.remove(kDialogKey);
}

WebUi::~WebUi() {
    for (auto& [id, binder] : binders_) binder->abandon();
}

void WebUi::closeAllForms() {
    // release() comes before clear(), which leaves the destructor no binder to abandon. formIds_
    // is kept, so a form bound again gets its old number.
    for (auto& [id, binder] : binders_) binder->release();
    binders_.clear();
}

// Must be the first binding: nextFormId_ starts at 1, and a window shown earlier would have taken
// that number.
void WebUi::bindMainForm(forms::Form& form) {
    formIds_[&form] = nextFormId_;
    binders_[nextFormId_] = std::make_unique<WebBinder>(form, nextFormId_, false, board_, true);
    ++nextFormId_;
}

void WebUi::addCommand(const std::string& name, const std::string& caption,
                       std::function<void()> run) {
    commands_.push_back({name, caption, std::move(run)});
    publishCommands();
}

void WebUi::publishCommands() {
    std::vector<std::string> list;
    for (const Command& command : commands_)
        list.push_back(
            JsonObject().add("name", command.name).add("caption", command.caption).text());
    board_.put(kCommandsKey, jsonArray(list));
}

WebBinder& WebUi::bind(forms::Form& form, bool modal) {
    auto known = formIds_.find(&form);
    // A form still watched keeps its binder and just takes the new modal flag. One that was hidden
    // gets a new binder under its old number: window 3, closed and shown again, is 3 again.
    if (known != formIds_.end()) {
        auto it = binders_.find(known->second);
        if (it != binders_.end() && it->second->watching()) {
            it->second->setModal(modal);
            return *it->second;
        }
    }
    const int id = known != formIds_.end() ? known->second : nextFormId_++;
    formIds_[&form] = id;
    binders_[id] = std::make_unique<WebBinder>(form, id, modal, board_);
    return *binders_[id];
}

// A hidden window's binder can stay in the map until dropHiddenForms() runs, so it is treated as
// absent here already.
WebBinder* WebUi::binder(int id) const {
    auto it = binders_.find(id);
    return it == binders_.end() || !it->second->watching() ? nullptr : it->second.get();
}

// A window that hid itself has left the page (see WebBinder); its binder goes here, outside
// the model's notification. It is bound afresh when shown again.
void WebUi::dropHiddenForms() {
    std::erase_if(binders_, [](const auto& entry) { return !entry.second->watching(); });
}

void WebUi::post(std::function<void()> job) {
    {
        const std::lock_guard lock(jobsMutex_);
        jobs_.push_back(std::move(job));
    }
    jobsChanged_.notify_all();
}

void WebUi::submitInput(UserInput input) {
    // The result is dropped, so the sender does not learn of a refusal. The checks apply to the
    // moment the job runs: input posted before a dialog opens is refused if its turn comes while
    // the dialog is up.
    post([this, input = std::move(input)] { handleInput(input); });
}

InputResult WebUi::handleInput(const UserInput& input) {
    if (!openDialogs_.empty()) return InputResult::Refused;
    // With modal windows 2 and 5 open, only input carrying form 5 passes. Commands go through this
    // test too, although they belong to no window.
    if (!modalStack_.empty() && input.form != modalStack_.back()) return InputResult::Refused;
    if (input.action == "command") {
        // The first command of that name runs; a later one with the same name is listed on the
        // page but not reached.
        for (const Command& command : commands_)
            if (command.name == input.control) {
                command.run();
                return InputResult::Applied;
            }
        return InputResult::Invalid;
    }
    WebBinder* target = binder(input.form);
    if (target == nullptr) return InputResult::Invalid;
    return target->apply(input);
}

void WebUi::submitAnswer(int dialog, std::string answer, std::string value) {
    post([this, dialog, answer = std::move(answer), value = std::move(value)] {
        auto buttons = dialogButtons_.find(dialog);
        // The first answer wins. Any open dialog can be answered, not just the innermost: with 4
        // and 5 open, an answer to 4 is stored, but its ask() returns only after the one for 5
        // has.
        if (buttons == dialogButtons_.end() || answers_.count(dialog) != 0) return;
        const std::vector<std::string>& names = buttons->second;
        if (std::find(names.begin(), names.end(), answer) == names.end()) return;
        answers_[dialog] = Answer{answer, value, std::nullopt};
    });
}

std::filesystem::path WebUi::uploadFolder(int dialog) const {
    return scratch_ / "uploads" / std::to_string(dialog);
}

void WebUi::submitUpload(int dialog, std::filesystem::path file) {
    post([this, dialog, file = std::move(file)] {
        // An open-file dialog lists just "cancel" as a button, so submitAnswer() cannot end it
        // with "ok"; the "ok" comes from here, together with the file.
        if (dialogButtons_.count(dialog) == 0 || answers_.count(dialog) != 0) return;
        answers_[dialog] = Answer{"ok", {}, file};
    });
}

std::optional<std::filesystem::path> WebUi::download(int id) const {
    const std::lock_guard lock(downloadsMutex_);
    auto it = downloads_.find(id);
    if (it == downloads_.end()) return std::nullopt;
    return it->second;
}

void WebUi::run() {
    while (!stopping_) runOnce(std::chrono::steady_clock::now() + kLongestWait);
}

bool WebUi::runUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    // `done` is tested before the stop flag and the time, so a condition that already holds gives
    // true even with a zero timeout. With 500 ms and nothing to do, it is tested again after about
    // 200, 400 and 500 ms.
    while (!done()) {
        if (stopping_ || std::chrono::steady_clock::now() >= end) return false;
        runOnce(std::min(end, std::chrono::steady_clock::now() + kLongestWait));
    }
    return true;
}

void WebUi::stop() {
    stopping_ = true;
    jobsChanged_.notify_all();
    board_.wakeAll();
}

bool WebUi::runJobs() {
    bool ran = false;
    for (;;) {
        std::function<void()> job;
        {
            const std::lock_guard lock(jobsMutex_);
            if (jobs_.empty()) break;
            // The job is moved out and the lock released before it runs, because it may call
            // post() or open a dialog whose loop enters runJobs() again. Such a nested loop takes
            // the jobs behind this one while this one is still waiting.
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        job();
        ran = true;
    }
    return ran;
}

std::optional<std::chrono::milliseconds> WebUi::runTimers() {
    std::optional<std::chrono::milliseconds> next;
    // The callback notes the time left and returns false; if it is not called, the result stays
    // empty.
    timers_.run([&next](std::chrono::milliseconds left) {
        next = left;
        return false;
    });
    return next;
}

void WebUi::runOnce(std::chrono::steady_clock::time_point deadline) {
    const bool ran = runJobs();
    const std::optional<std::chrono::milliseconds> next = runTimers();
    dropHiddenForms();
    publishDownloads();
    // No sleep after a job, so that the caller can test its condition at once; the job may have
    // stored the answer it waits for.
    if (ran) return;
    // With 200 ms to the deadline and a tick due in 30 ms, the sleep lasts 30 ms at most.
    if (next) deadline = std::min(deadline, std::chrono::steady_clock::now() + *next);
    std::unique_lock lock(jobsMutex_);
    jobsChanged_.wait_until(lock, deadline, [this] { return !jobs_.empty() || stopping_; });
}

// One round without the sleep, for a handler that is still busy. Jobs run here can be user input,
// so other handlers may run before the caller goes on.
void WebUi::pump() {
    dropHiddenForms();
    runJobs();
    runTimers();
    publishDownloads();
}

// On the model's thread the job is done on return; from another thread it is only queued, so what
// it refers to must outlive the call.
void WebUi::runOnUiThread(std::function<void()> job) {
    if (onModelThread())
        job();
    else
        post(std::move(job));
}

std::unique_ptr<UiTimer> WebUi::startTimer(std::chrono::milliseconds interval,
                                           std::function<void()> tick) {
    std::unique_ptr<UiTimer> timer = timers_.start(interval, std::move(tick));
    jobsChanged_.notify_all();
    return timer;
}

std::chrono::system_clock::time_point WebUi::now() { return std::chrono::system_clock::now(); }

// The caller must have filled dialogButtons_[id] first, or submitAnswer() and submitUpload()
// ignore the reply.
WebUi::Answer WebUi::ask(const std::string& json, int id) {
    openDialogs_.emplace_back(id, json);
    board_.put(kDialogKey, json);
    runUntil([&] { return answers_.count(id) != 0; }, std::chrono::hours(24 * 365));
    // After stop() there may be no answer; the empty button name then matches no button, and the
    // callers take it as a refusal.
    Answer answer = answers_.count(id) != 0 ? answers_[id] : Answer{};
    answers_.erase(id);
    dialogButtons_.erase(id);
    // Dialogs opened inside the loop above have returned by now, so the last entry is this one.
    openDialogs_.pop_back();
    // The dialog below this one, if any, is shown again.
    board_.put(kDialogKey, openDialogs_.empty() ? "null" : openDialogs_.back().second);
    return answer;
}

MsgResult WebUi::box(const std::string& text, const std::string& title, MsgIcon icon,
                     MsgButtons buttons, std::optional<MsgResult> defaultButton) {
    if (!onModelThread()) {
        std::promise<MsgResult> answer;
        // Capturing by reference works because this thread blocks until the value is set. The
        // model's thread must be running jobs meanwhile.
        post([&] { answer.set_value(box(text, title, icon, buttons, defaultButton)); });
        return answer.get_future().get();
    }
    const int id = ++nextDialog_;
    for (const DialogButton& button : dialogButtons(buttons))
        dialogButtons_[id].push_back(button.name);
    const Answer answer = ask(messageDialogJson(id, text, title, icon, buttons, defaultButton), id);
    for (const DialogButton& button : dialogButtons(buttons))
        if (answer.button == button.name) return button.result;
    return refusingAnswer(buttons);
}

MsgResult WebUi::messageBox(const std::string& text, const std::string& title, MsgIcon icon,
                            MsgButtons buttons) {
    return box(text, title, icon, buttons, std::nullopt);
}

MsgResult WebUi::messageBoxDefault(const std::string& text, const std::string& title, MsgIcon icon,
                                   MsgButtons buttons, MsgResult defaultButton) {
    return box(text, title, icon, buttons, defaultButton);
}

bool WebUi::inputQuery(const std::string& title, const std::string& prompt, std::string& value) {
    const int id = ++nextDialog_;
    dialogButtons_[id] = {"ok", "cancel"};
    const Answer answer = ask(inputDialogJson(id, title, prompt, value), id);
    if (answer.button != "ok") return false;
    // `value` is written on "ok" only; on cancel or stop it keeps the caller's text.
    value = answer.value;
    return true;
}

std::optional<std::string> WebUi::openFileDialog(const FileDialogOptions& options) {
    const int id = ++nextDialog_;
    dialogButtons_[id] = {"cancel"};
    const Answer answer = ask(openDialogJson(id, options), id);
    if (!answer.file) return std::nullopt;
    return answer.file->string();
}

// The file is written into a folder of its own in the scratch folder and offered to the
// page once it is there.
std::optional<std::string> WebUi::saveFileDialog(const FileDialogOptions& options) {
    // Does not wait for the user: the caller gets a path at once and writes the file itself. A
    // folder per number keeps two downloads of the same name apart, as in downloads/1 and
    // downloads/2.
    const int id = ++nextDownload_;
    const std::filesystem::path folder = scratch_ / "downloads" / std::to_string(id);
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) return std::nullopt;
    const std::filesystem::path file = folder / utf8Path(downloadName(options));
    {
        const std::lock_guard lock(downloadsMutex_);
        pendingDownloads_.push_back(id);
        downloads_[id] = file;
    }
    return file.string();
}

void WebUi::publishDownloads() {
    // Gathered under the lock and put on the board after it is released, so that the board's work
    // does not hold up download().
    std::vector<std::pair<int, std::filesystem::path>> ready;
    {
        const std::lock_guard lock(downloadsMutex_);
        for (auto it = pendingDownloads_.begin(); it != pendingDownloads_.end();) {
            std::error_code error;
            const std::filesystem::path& file = downloads_[*it];
            // A file not there yet, or one that cannot be examined, stays pending for the next
            // round. A handler that writes its file without pumping or opening a dialog has
            // finished before this test.
            if (std::filesystem::is_regular_file(file, error)) {
                ready.emplace_back(*it, file);
                it = pendingDownloads_.erase(it);
            } else {
                ++it;
            }
        }
    }
    for (const auto& [id, file] : ready)
        board_.put("download/" + std::to_string(id),
                   JsonObject().add("id", id).add("name", utf8Name(file)).text());
}

void WebUi::showForm(forms::Form& form, bool modal) {
    if (!onModelThread()) {
        std::promise<void> shown;
        post([&] {
            showForm(form, modal);
            shown.set_value();
        });
        shown.get_future().get();
        return;
    }
    // Bound before it turns visible, so that the binder is already watching. The reference must
    // not be used after the loop below, where dropHiddenForms() may destroy the binder.
    WebBinder& binder = bind(form, modal);
    form.setVisible(true);
    // Showing can run handlers that hide the form again; then there is nothing to wait for.
    if (!modal || !form.visible()) return;
    const int id = binder.id();
    modalStack_.push_back(id);
    runUntil([&form] { return !form.visible(); }, std::chrono::hours(24 * 365));
    modalStack_.pop_back();
    // Still visible here means that the wait ended through stop() or its time limit, not through
    // the user closing the window.
    if (form.visible()) form.setVisible(false);
}

}  // namespace tessaline::web
