/*
 * Sends the file commands' texts to the form's message box, each kind with its own fixed icon and
 * buttons.
 */
#include "files/FileMessages.h"

namespace tessaline::files {

void showMessage(const forms::TDorvelForm& form, const std::string& text) {
    form.ui().messageBox(text, kProgramTitle, MsgIcon::None, MsgButtons::Ok);
}

bool askYesNo(const forms::TDorvelForm& form, const std::string& text, const std::string& title) {
    // Any result other than Yes counts as a refusal.
    return form.ui().messageBox(text, title, MsgIcon::Question, MsgButtons::YesNo) ==
           MsgResult::Yes;
}

void reportLoadError(const forms::TDorvelForm& form, const LoadOutcome& outcome) {
    // NotForModel passes silently, so its wording is left to the caller.
    if (outcome.result != LoadResult::InvalidTime) return;
    form.ui().messageBox(outcome.message, kProgramTitle, MsgIcon::Error, MsgButtons::Ok);
}

}  // namespace tessaline::files
