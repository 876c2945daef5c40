#pragma once
// The user-interaction service of work that runs without anybody to answer: a batch of
// devices commissioned from a window. Message boxes are not shown but kept (the last one
// says why a device failed), questions are answered no, dialogs cancelled and windows
// left closed; events, timers and the clock are those of the service it stands in for.

#include <string>

#include "ui/Ui.h"

namespace tessaline::app {

class QuietUi : public Ui {
public:
    explicit QuietUi(Ui& ui) : ui_(ui) {}

    // The text of the last message box, empty before any.
    const std::string& lastMessage() const { return lastMessage_; }
    void clearLastMessage() { lastMessage_.clear(); }

    MsgResult messageBox(const std::string& text, const std::string& title, MsgIcon icon,
                         MsgButtons buttons) override;
    bool inputQuery(const std::string& title, const std::string& prompt,
                    std::string& value) override;
    std::optional<std::string> openFileDialog(const FileDialogOptions& options) override;
    std::optional<std::string> saveFileDialog(const FileDialogOptions& options) override;
    void pump() override { ui_.pump(); }
    void runOnUiThread(std::function<void()> job) override { ui_.runOnUiThread(std::move(job)); }
    std::unique_ptr<UiTimer> startTimer(std::chrono::milliseconds interval,
                                        std::function<void()> tick) override {
        return ui_.startTimer(interval, std::move(tick));
    }
    void pause(std::chrono::milliseconds duration) override { ui_.pause(duration); }
    std::chrono::system_clock::time_point now() override { return ui_.now(); }
    char decimalSeparator() override { return ui_.decimalSeparator(); }

private:
    Ui& ui_;
    std::string lastMessage_;
};

}  // namespace tessaline::app
