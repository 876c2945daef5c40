#pragma once
// A small Ui for the link's tests: records message boxes, runs queued jobs and a hook
// when pumped, and runs jobs at once on the thread that created it.

#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "ui/Ui.h"

namespace tessaline::test {

class LinkTestUi : public Ui {
public:
    // Runs on every pump (not re-entered by pumps of its own waits).
    std::function<void()> onPump;

    MsgResult messageBox(const std::string& text, const std::string& title, MsgIcon,
                         MsgButtons) override {
        std::lock_guard lock(mutex_);
        boxes_.push_back(title + ": " + text);
        return MsgResult::Ok;
    }
    bool inputQuery(const std::string&, const std::string&, std::string&) override { return false; }
    std::optional<std::string> openFileDialog(const FileDialogOptions&) override { return {}; }
    std::optional<std::string> saveFileDialog(const FileDialogOptions&) override { return {}; }

    void pump() override {
        std::vector<std::function<void()>> jobs;
        {
            std::lock_guard lock(mutex_);
            jobs.swap(jobs_);
        }
        for (auto& job : jobs) job();
        if (onPump && !inPump_) {
            inPump_ = true;
            onPump();
            inPump_ = false;
        }
    }
    void runOnUiThread(std::function<void()> job) override {
        if (std::this_thread::get_id() == uiThread_) {
            job();
            return;
        }
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    std::chrono::system_clock::time_point now() override {
        return std::chrono::system_clock::now();
    }
    char decimalSeparator() override { return '.'; }

    std::vector<std::string> boxes() {
        std::lock_guard lock(mutex_);
        return boxes_;
    }

private:
    std::thread::id uiThread_ = std::this_thread::get_id();
    std::mutex mutex_;
    std::vector<std::string> boxes_;
    std::vector<std::function<void()>> jobs_;
    bool inPump_ = false;
};

}  // namespace tessaline::test
