#include "files/ConfigurationSnapshot.h"

#include "files/ConfigurationWriter.h"
#include "model/Device.h"

namespace tessaline::files {

forms::TDorvelForm::ConfigurationSnapshot takeSnapshot(const forms::TDorvelForm& form) {
    return {configurationValues(form), form.VersionText, form.ui().now()};
}

std::string snapshotText(const forms::TDorvelForm::ConfigurationSnapshot& snapshot,
                         std::string_view separator, PasswordKey password) {
    const model::ConfigurationValues& values = snapshot.values;
    return configurationText(values, {snapshot.toolVersion, snapshot.readAt},
                             {values.modelId, std::string(separator), false, "", "", password});
}

void keepConfigurationRead(forms::TDorvelForm& form) {
    form.session().LastReadConfiguration = takeSnapshot(form);
}

void connectConfigurationSnapshots(forms::TDorvelForm& form) {
    form.ConfigurationRead = [&form] { keepConfigurationRead(form); };
}

std::string modelOfId(std::string_view modelId) {
    const std::size_t end = modelId.rfind('_');
    return std::string(modelId.substr(0, end));
}

}  // namespace tessaline::files
