#pragma once
// The "Value =" labels beside the number edits: the edit's integer with the decimals that
// another parameter implies, in the locale's notation.

#include "forms/TDorvelForm.h"

namespace tessaline::editor {

void UpdateValueLabels(forms::TDorvelForm& form);

}  // namespace tessaline::editor
