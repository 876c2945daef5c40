#pragma once
// The benchmarks' user interface: no windows, every question answered at once, every
// message box printed on standard error unless quiet, and a count of how often a wait
// pumped it.

#include <cstdio>

#include "ui/Ui.h"

namespace tessaline::bench {

class BenchUi : public Ui {
public:
    explicit BenchUi(MsgResult answer = MsgResult::Ok, bool quiet = false)
        : answer_(answer), quiet_(quiet) {}

    long pumps = 0;

    MsgResult messageBox(const std::string& text, const std::string& title, MsgIcon,
                         MsgButtons) override {
        if (!quiet_) std::fprintf(stderr, "%s: %s\n", title.c_str(), text.c_str());
        return answer_;
    }
    bool inputQuery(const std::string&, const std::string&, std::string&) override { return false; }
    std::optional<std::string> openFileDialog(const FileDialogOptions&) override { return {}; }
    std::optional<std::string> saveFileDialog(const FileDialogOptions&) override { return {}; }
    void pump() override { ++pumps; }
    void runOnUiThread(std::function<void()> job) override { job(); }
    std::chrono::system_clock::time_point now() override {
        return std::chrono::system_clock::now();
    }
    char decimalSeparator() override { return '.'; }

private:
    MsgResult answer_;
    bool quiet_;
};

}  // namespace tessaline::bench
