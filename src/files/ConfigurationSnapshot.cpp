#include "files/ConfigurationSnapshot.h"

#include "files/ConfigurationWriter.h"

namespace tessaline::files {

std::string snapshotText(const model::ConfigurationSnapshot& snapshot, std::string_view separator,
                         PasswordKey password) {
    const model::ConfigurationValues& values = snapshot.values;
    return configurationText(values, {snapshot.toolVersion, snapshot.readAt},
                             {values.modelId, std::string(separator), false, "", "", password});
}

std::string modelOfId(std::string_view modelId) {
    const std::size_t end = modelId.rfind('_');
    return std::string(modelId.substr(0, end));
}

}  // namespace tessaline::files
