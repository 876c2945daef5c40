#pragma once
// The three outputs of the save/export dialog and the save dialog each one sets up.

#include <string_view>

#include "ui/Ui.h"

namespace tessaline::app {

enum class SaveChoice { Cvc, Csv, Txt };

// Title, filter, default extension and proposed name of the save dialog for a choice.
FileDialogOptions saveDialogFor(SaveChoice choice);

// The separator for the save dialog's default extension, compared exactly: "cvc" "=",
// "txt" TAB, "csv" ";", anything else "=".
std::string_view separatorForExtension(std::string_view extension);

}  // namespace tessaline::app
