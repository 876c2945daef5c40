#pragma once
// Writes the editor's controls as a configuration file: four header lines, an empty line,
// then "[MODEL]" and the sections of the key table, each key padded to 15 characters and
// followed by the separator and the value, every line ending with CR LF. The separator
// makes the kind of file: "=" a configuration or default file, TAB a text export, ";" a
// CSV export.

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "files/ConfigurationKeys.h"
#include "forms/TDorvelForm.h"

namespace tessaline::files {

inline constexpr std::string_view kConfigurationSeparator = "=";
inline constexpr std::string_view kTextSeparator = "\t";
inline constexpr std::string_view kCsvSeparator = ";";

// Begins the header line of a configuration that lacks values a read could not fetch; the
// line goes on with their labels.
inline constexpr std::string_view kIncompleteMark = "; Incomplete: not read from the device:";

struct WriteRequest {
    std::string modelId;       // written as "ID"; decides the linearisation sections
    std::string separator;     // "=", "\t" or ";"
    bool defaultFile = false;  // leaves out the Modbus settings and the device texts
    std::string companyName;
    std::string deviceLocation;
};

// The whole file. Reads the editor's controls, VariantText and VersionText of `form`, the
// serial number of CurrentDevice and the time from the form's Ui. The values in
// UnreadValues are left out and named in a header line that begins with kIncompleteMark
// (not so in a default file, which holds every value it holds).
std::string configurationText(const forms::TDorvelForm& form, const WriteRequest& request);

// Writes configurationText to `file` through a temporary file renamed over it, so that a
// failed write leaves any previous file as it was. False (with `error`) on failure.
bool WriteToConfigurationFile(const forms::TDorvelForm& form, const std::filesystem::path& file,
                              const WriteRequest& request, std::string* error = nullptr);

// The labels of the values in UnreadValues, in read order, each once.
std::vector<std::string> unreadParameterLabels(const forms::TDorvelForm& form);

// The value that the file holds for `key`, as the editor's control has it now.
std::string keyValue(const forms::TDorvelForm& form, const ConfigurationKey& key);

// "yyyy-MM-dd HH:mm:ss" in local time.
std::string fileDateText(std::chrono::system_clock::time_point time);
// A time of day as "hh:mm:ss".
std::string timeOfDayText(std::chrono::seconds time);

}  // namespace tessaline::files
