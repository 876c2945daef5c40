#pragma once
// Puts the factory configuration of a model into the editor.

#include <string>

#include "forms/TDorvelForm.h"

namespace tessaline::editor {

// The model's factory values, in order (FactoryConfiguration.h), with the password from
// the settings file (FactoryPassword.h); an index past a choice list selects its last
// item. The date picker gets today's date. While the values go in, LoadingValues is set,
// so a change of the flowmeter's unit type is taken without asking; it is restored after.
// Ends with Updating clear.
void ApplyFactoryConfiguration(forms::TDorvelForm& form, const std::string& model);

}  // namespace tessaline::editor
