#pragma once
// The dialogs the page shows for the user-interaction service, as JSON: a message box with
// the model's buttons, the one-line input, and the choice of a file to upload.

#include <optional>
#include <string>
#include <vector>

#include "ui/Ui.h"

namespace tessaline::web {

struct DialogButton {
    const char* name;   // what the page answers: "ok", "cancel", "yes", ...
    const char* label;  // what the button says
    MsgResult result;
};

// The buttons of a message box, in the order they are shown.
std::vector<DialogButton> dialogButtons(MsgButtons buttons);
const char* answerName(MsgResult result);

std::string messageDialogJson(int id, const std::string& text, const std::string& title,
                              MsgIcon icon, MsgButtons buttons,
                              std::optional<MsgResult> defaultButton);
std::string inputDialogJson(int id, const std::string& title, const std::string& prompt,
                            const std::string& value);
std::string openDialogJson(int id, const FileDialogOptions& options);

// "Configuration files (*.cvc)|*.cvc|All files (*.*)|*.*" -> ".cvc" (what a browser's file
// field accepts; empty when every file is offered).
std::string acceptedTypes(const std::string& filter);
// A plain file name from one the page or the model gives: no folders, none of the
// characters a file system refuses; the fallback when nothing, "." or ".." is left.
std::string plainFileName(const std::string& given, const std::string& fallback);
// A plain file name for a file to save: the proposed name made plain, with the default
// extension when it has none.
std::string downloadName(const FileDialogOptions& options);

}  // namespace tessaline::web
