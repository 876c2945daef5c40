#pragma once
// Writes the editor's controls as a configuration file: four header lines, an empty line,
// then "[MODEL]" and the sections of the key table, each key padded to 15 characters and
// followed by the separator and the value, every line ending with CR LF. The separator
// makes the kind of file: "=" a configuration or default file, TAB a text export, ";" a
// CSV export.

#include <chrono>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "model/ConfigurationKeys.h"
#include "model/ConfigurationValues.h"

namespace tessaline::files {

inline constexpr std::string_view kConfigurationSeparator = "=";
inline constexpr std::string_view kTextSeparator = "\t";
inline constexpr std::string_view kCsvSeparator = ";";

// Begins the header line of a configuration that lacks values a read could not fetch; the
// line goes on with their labels.
inline constexpr std::string_view kIncompleteMark = "; Incomplete: not read from the device:";

// Begins the header line of a configuration that leaves the device's password out (a copy
// handed to others); loading it keeps the password the editor holds.
inline constexpr std::string_view kPasswordLeftOutMark =
    "; PASSWORD left out: this copy does not carry the device's password";

enum class PasswordKey { Written, LeftOut };

struct WriteRequest {
    std::string modelId;       // written as "ID"; decides the linearisation sections
    std::string separator;     // "=", "\t" or ";"
    bool defaultFile = false;  // leaves out the Modbus settings and the device texts
    std::string companyName;
    std::string deviceLocation;
    PasswordKey password = PasswordKey::Written;
};

// The tool and the time that a file's header names.
struct FileHeader {
    std::string toolVersion;
    std::chrono::system_clock::time_point date;
};

// The whole file for the values. The unread values are left out and named in a header line
// that begins with kIncompleteMark (not so in a default file, which holds every value it
// holds).
std::string configurationText(const model::ConfigurationValues& values, const FileHeader& header,
                              const WriteRequest& request);
// Writes a configuration file's text to `file` through a temporary file renamed over it, so
// that a failed write leaves any previous file as it was. False (with `error`) on failure.
bool writeConfigurationFile(const std::filesystem::path& file, const std::string& text,
                            std::string* error = nullptr);

// The labels of these controls' parameters, in read order, each once.
std::vector<std::string> unreadParameterLabels(const std::set<std::string>& unread);

// "yyyy-MM-dd HH:mm:ss" in local time.
std::string fileDateText(std::chrono::system_clock::time_point time);

}  // namespace tessaline::files
