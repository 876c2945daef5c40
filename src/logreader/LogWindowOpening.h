#pragma once
// The main window's log data button: checks that the identified device still answers,
// then shows the log window while the main window stays disabled, and destroys the log
// window once it is closed.

#include "forms/TDorvelForm.h"
#include "linkui/TModbus.h"

namespace tessaline::logreader {

void openLogWindow(forms::TDorvelForm& form, TModbus& link);

}  // namespace tessaline::logreader
