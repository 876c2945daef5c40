/*
 * Prints each message box as an entry on the error stream and picks its answer from the button set
 * alone, so window code that asks questions can run unattended.
 */
#include "cli/ConsoleUi.h"

#include <algorithm>

namespace tessaline::cli {

MsgResult ConsoleUi::messageBox(const std::string& text, const std::string& title, MsgIcon,
                                MsgButtons buttons) {
    std::string line = text;
    // Only carriage returns are dropped; line feeds stay, so a longer text still spans several
    // lines.
    std::erase(line, '\r');
    std::lock_guard lock(errMutex_);
    err_ << "tessaline-cli: " << title << ": " << line << '\n';
    // Nothing unsaved is given up without a user to agree.
    if (buttons == MsgButtons::SaveDiscardCancel) return MsgResult::Cancel;
    return buttons == MsgButtons::YesNo || buttons == MsgButtons::YesNoCancel ? MsgResult::No
                                                                              : MsgResult::Ok;
}

std::chrono::system_clock::time_point ConsoleUi::now() { return std::chrono::system_clock::now(); }

}  // namespace tessaline::cli
