#pragma once
// The user-interaction service of a run without windows: boxes are printed on the error
// stream and their questions answered No, windows are not shown (a dialog counts as
// cancelled), and nothing is ever waited for.

#include <mutex>
#include <ostream>

#include "ui/Ui.h"

namespace tessaline::cli {

class ConsoleUi : public Ui {
public:
    // `errMutex` guards `err` against the link's worker thread, which reports port errors.
    ConsoleUi(std::ostream& err, std::mutex& errMutex) : err_(err), errMutex_(errMutex) {}

    MsgResult messageBox(const std::string& text, const std::string& title, MsgIcon icon,
                         MsgButtons buttons) override;
    bool inputQuery(const std::string&, const std::string&, std::string&) override { return false; }
    std::optional<std::string> openFileDialog(const FileDialogOptions&) override { return {}; }
    std::optional<std::string> saveFileDialog(const FileDialogOptions&) override { return {}; }
    void pump() override {}
    void runOnUiThread(std::function<void()> job) override { job(); }
    std::chrono::system_clock::time_point now() override;
    char decimalSeparator() override { return '.'; }

private:
    std::ostream& err_;
    std::mutex& errMutex_;
};

}  // namespace tessaline::cli
