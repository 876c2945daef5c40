#pragma once
// The message boxes of the configuration file commands.

#include <string>

#include "editor/ConfigurationLoad.h"
#include "forms/TDorvelForm.h"

namespace tessaline::app {

inline constexpr const char* kProgramTitle = "Tessaline";

// A plain box: no icon, one OK button, the program title.
void showMessage(const forms::TDorvelForm& form, const std::string& text);
// A question box with Yes and No; true for Yes.
bool askYesNo(const forms::TDorvelForm& form, const std::string& text, const std::string& title);
// Tells the user why a load ended early (an invalid daily log time); nothing otherwise.
void reportLoadError(const forms::TDorvelForm& form, const editor::LoadOutcome& outcome);

}  // namespace tessaline::app
