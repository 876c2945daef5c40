#pragma once
// Reads a configuration or default file back into the editor. Section and key names match
// without regard to case or to blanks around keys; the header lines are ignored; a file
// that is missing or cannot be read reads as empty.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "forms/TDorvelForm.h"
#include "model/ConfigurationValues.h"

namespace tessaline::editor {

enum class LoadResult {
    Loaded,
    NotForModel,  // the file's ID does not begin with the model name; nothing changed
    InvalidTime,  // a daily log time is no time of day; the values before it stay
};

struct LoadOutcome {
    LoadResult result = LoadResult::Loaded;
    std::string message;  // for InvalidTime: "'25:00' is not a valid time"
    // Loaded: the parameters of the model's pages that the file does not hold, whose values
    // the editor kept (a configuration saved after an incomplete read leaves them out).
    std::vector<std::string> kept = {};
};

// "The file does not hold these parameters; the editor keeps its values for them: ...",
// or nothing when it held them all.
std::optional<std::string> keptValuesText(const LoadOutcome& outcome);

// The file belongs to `model` when its [MODEL] ID begins with the model name. Then the
// model's factory values go in first, and every section follows with its reader defaults
// for what the file lacks; a configuration file (not a default file) that lacks a key of
// the model's sections leaves the editor's value for it as it was (LoadOutcome::kept); an index
// past a choice list selects the last choice, -1 or below none. A default file leaves the Modbus
// page at its defaults and the device texts of the Others page empty, whatever it holds.
// LoadingValues is set meanwhile.
LoadOutcome LoadConfigurationFile(forms::TDorvelForm& form, const std::filesystem::path& file,
                                  const std::string& model, bool defaultFile);

// The same from a configuration file's text held in memory (a snapshot or a backup).
LoadOutcome LoadConfigurationText(forms::TDorvelForm& form, std::string_view text,
                                  const std::string& model);

// The same from values (a snapshot of a read): as the configuration file written from them
// would load.
LoadOutcome LoadConfigurationValues(forms::TDorvelForm& form,
                                    const model::ConfigurationValues& values,
                                    const std::string& model);

// A signed 32-bit decimal integer (an optional sign, then digits); nothing otherwise.
std::optional<int> parseInteger(std::string_view text);

}  // namespace tessaline::editor
