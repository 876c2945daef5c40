/*
 * Answers message boxes, input queries and file dialogs at once, without waiting for a person, and
 * declines wherever there is a choice. Only the message text is kept, for the caller to fetch
 * afterwards.
 */
#include "app/QuietUi.h"

namespace tessaline::app {

MsgResult QuietUi::messageBox(const std::string& text, const std::string& title, MsgIcon icon,
                              MsgButtons buttons) {
    (void)title;
    (void)icon;
    // Replaces the previous text, so a caller interested in one device clears it beforehand.
    lastMessage_ = text;
    switch (buttons) {
        case MsgButtons::Ok:
            return MsgResult::Ok;
        case MsgButtons::YesNo:
            return MsgResult::No;
        default:
            return MsgResult::Cancel;
    }
}

bool QuietUi::inputQuery(const std::string& title, const std::string& prompt, std::string& value) {
    (void)title;
    (void)prompt;
    (void)value;
    // Tells the caller the query was cancelled; value keeps what it held.
    return false;
}

std::optional<std::string> QuietUi::openFileDialog(const FileDialogOptions& options) {
    (void)options;
    return std::nullopt;
}

std::optional<std::string> QuietUi::saveFileDialog(const FileDialogOptions& options) {
    (void)options;
    return std::nullopt;
}

}  // namespace tessaline::app
