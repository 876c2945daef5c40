#include "files/ConfigurationSnapshot.h"

#include "files/ConfigurationWriter.h"
#include "model/Device.h"

namespace tessaline::files {

forms::TDorvelForm::ConfigurationSnapshot takeSnapshot(const forms::TDorvelForm& form) {
    const std::string modelId = form.session().CurrentDevice.modelId();
    std::set<std::string> unread;
    for (const auto& [control, value] : form.session().UnreadValues) unread.insert(control);
    return {form.session().CurrentDevice.serialNumber(), modelId,
            configurationText(form, {modelId, std::string(kConfigurationSeparator), false, "", ""}),
            std::move(unread)};
}

void connectConfigurationSnapshots(forms::TDorvelForm& form) {
    form.hooks.configurationRead = [&form] {
        form.session().LastReadConfiguration = takeSnapshot(form);
    };
}

std::string modelOfId(std::string_view modelId) {
    const std::size_t end = modelId.rfind('_');
    return std::string(modelId.substr(0, end));
}

}  // namespace tessaline::files
