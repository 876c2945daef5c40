#pragma once
// One device's configuration as plain values: each parameter's value under the editor
// control that shows it, held as a configuration file stores it (a choice's index "2", a
// number's digits "1250", a text, a time of day "08:30:00"), with the parameters a read
// could not fetch marked (their values are then the editor's, not the device's: a
// configuration file leaves them out). A configuration file reads into it and is written
// from it; the editor shows it and makes it.

#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>

namespace tessaline::model {

struct ConfigurationValues {
    std::string modelId;  // "T054-P-QD_010203"
    std::int32_t serialNumber = -1;
    std::string variant;  // "A", "U", "P", or empty
    std::map<std::string, std::string> values;
    // Controls whose values a read could not fetch.
    std::set<std::string> unread;

    std::optional<std::string> valueOf(const std::string& control) const {
        const auto found = values.find(control);
        if (found == values.end()) return std::nullopt;
        return found->second;
    }

    bool operator==(const ConfigurationValues&) const = default;
};

// The configuration as the last read found it in the device: what a write backs up and
// what its changes are counted against, however the editor has been changed since. Its
// file carries the tool and the time of the read in its header.
struct ConfigurationSnapshot {
    ConfigurationValues values;
    std::string toolVersion;
    std::chrono::system_clock::time_point readAt;
};

}  // namespace tessaline::model
