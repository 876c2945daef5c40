/*
 * Words and shows the file commands' message boxes through the form's Ui.
 */
#include "app/FileMessages.h"

namespace tessaline::app {

void showMessage(const forms::TDorvelForm& form, const std::string& text) {
    form.ui().messageBox(text, kProgramTitle, MsgIcon::None, MsgButtons::Ok);
}

bool askYesNo(const forms::TDorvelForm& form, const std::string& text, const std::string& title) {
    // Only MsgResult::Yes gives true; whatever else the box returns counts as no.
    return form.ui().messageBox(text, title, MsgIcon::Question, MsgButtons::YesNo) ==
           MsgResult::Yes;
}

void reportLoadError(const forms::TDorvelForm& form, const editor::LoadOutcome& outcome) {
    // NotForModel passes silently here because chooseAndLoadConfiguration words that case itself.
    if (outcome.result != editor::LoadResult::InvalidTime) return;
    form.ui().messageBox(outcome.message, kProgramTitle, MsgIcon::Error, MsgButtons::Ok);
}

}  // namespace tessaline::app
