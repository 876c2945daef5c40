#pragma once
// The editor as values: what each control of the configuration holds, as a configuration
// file keeps it (a choice's index "2", an edit's text, a time of day "08:30:00"), with the
// device it was read from or loaded for and the values a read could not fetch. The files,
// compare and report work on these values, not on the controls.

#include <chrono>
#include <string>

#include "forms/TDorvelForm.h"
#include "model/ConfigurationKeys.h"
#include "model/ConfigurationValues.h"
#include "model/EditorState.h"

namespace tessaline::editor {

// The editor's configuration: the value of every key's control, the device's model id and
// serial number, the variant applied and the controls a read could not fetch.
model::ConfigurationValues configurationValues(const forms::TDorvelForm& form);

// The value that a configuration file holds for `key`, as the editor's control has it now.
std::string keyValue(const forms::TDorvelForm& form, const model::ConfigurationKey& key);

// The configuration with what the editor shows of it, for a write planned from it.
model::EditorState editorState(const forms::TDorvelForm& form);

// A time of day as "hh:mm:ss".
std::string timeOfDayText(std::chrono::seconds time);

}  // namespace tessaline::editor
