#pragma once
// The configuration as a read found it in the device, kept as values beside the editor: a
// write backs it up and counts its changes against it, however the editor has been changed
// since.

#include <string>
#include <string_view>

#include "files/ConfigurationWriter.h"
#include "model/ConfigurationValues.h"

namespace tessaline::files {

// The snapshot as a configuration file (or, with another separator, an export), as the
// read would have saved it: what a backup, read-config and a report's attachment hold.
std::string snapshotText(const model::ConfigurationSnapshot& snapshot,
                         std::string_view separator = kConfigurationSeparator,
                         PasswordKey password = PasswordKey::Written);

// The model name of a model id: "T054-P-QD_010203" gives "T054-P-QD".
std::string modelOfId(std::string_view modelId);

}  // namespace tessaline::files
