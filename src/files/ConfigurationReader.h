#pragma once
// Reads a configuration or default file back into the editor. Section and key names match
// without regard to case or to blanks around keys; the header lines are ignored; a file
// that is missing or cannot be read reads as empty.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "forms/TDorvelForm.h"

namespace tessaline::files {

enum class LoadResult {
    Loaded,
    NotForModel,  // the file's ID does not begin with the model name; nothing changed
    InvalidTime,  // a daily log time is no time of day; the values before it stay
};

struct LoadOutcome {
    LoadResult result = LoadResult::Loaded;
    std::string message;  // for InvalidTime: "'25:00' is not a valid time"
};

// The file belongs to `model` when its [MODEL] ID begins with the model name. Then the
// model's factory values go in first, and every section follows with its reader defaults
// for what the file lacks; an index past a choice list selects the last choice, -1 or
// below none. A default file leaves the Modbus page at its defaults and the device texts
// of the Others page empty, whatever it holds. LoadingValues is set meanwhile.
LoadOutcome LoadConfigurationFile(forms::TDorvelForm& form, const std::filesystem::path& file,
                                  const std::string& model, bool defaultFile);

// The same from a configuration file's text held in memory (a snapshot or a backup).
LoadOutcome LoadConfigurationText(forms::TDorvelForm& form, std::string_view text,
                                  const std::string& model);

// A signed 32-bit decimal integer (an optional sign, then digits); nothing otherwise.
std::optional<int> parseInteger(std::string_view text);

}  // namespace tessaline::files
