#pragma once
// A user-interaction service for the fuzz targets: every box is answered with its first
// button, queries and file dialogs are cancelled, jobs run at once, and the clock stands
// still, so that one input always takes the same path.

#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "ui/Ui.h"

namespace tessaline::fuzz {

class QuietUi : public Ui {
public:
    MsgResult messageBox(const std::string&, const std::string&, MsgIcon,
                         MsgButtons buttons) override {
        switch (buttons) {
            case MsgButtons::YesNo:
            case MsgButtons::YesNoCancel:
                return MsgResult::Yes;
            default:
                return MsgResult::Ok;
        }
    }
    bool inputQuery(const std::string&, const std::string&, std::string&) override { return false; }
    std::optional<std::string> openFileDialog(const FileDialogOptions&) override {
        return std::nullopt;
    }
    std::optional<std::string> saveFileDialog(const FileDialogOptions&) override {
        return std::nullopt;
    }
    void pump() override {}
    void runOnUiThread(std::function<void()> job) override { job(); }
    std::chrono::system_clock::time_point now() override {
        return std::chrono::system_clock::time_point(std::chrono::hours(24 * 19'800));
    }
    char decimalSeparator() override { return '.'; }
};

}  // namespace tessaline::fuzz
