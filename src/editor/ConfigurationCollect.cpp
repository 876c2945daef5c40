#include "editor/ConfigurationCollect.h"

#include <algorithm>
#include <cstdio>

#include "forms/DatePicker.h"
#include "forms/Edit.h"
#include "forms/RadioGroup.h"
#include "forms/TabSheet.h"
#include "forms/TimePicker.h"
#include "model/Device.h"
#include "model/RegisterEncoding.h"
#include "model/RegisterMap.h"

namespace tessaline::editor {

namespace {

// The device texts come from a read of the device; without one (a read declined, an
// offline configuration) a file still names the model and the serial number it is for.
void fillDeviceTexts(model::ConfigurationValues& values, const model::Device& device) {
    if (device.model().empty()) return;
    std::string& model = values.values["OthersModelEdit"];
    if (model.empty()) model = device.model();
    std::string& serial = values.values["OthersSerialEdit"];
    if (serial.empty())
        serial = model::sevenDigitText(
            static_cast<std::uint64_t>(std::max(device.serialNumber(), std::int32_t{0})));
}

}  // namespace

std::string keyValue(const forms::TDorvelForm& form, const model::ConfigurationKey& key) {
    switch (key.kind) {
        case model::ValueKind::Index:
            return std::to_string(form.radioGroup(key.control).itemIndex());
        case model::ValueKind::Number:
        case model::ValueKind::Text:
            return form.edit(key.control).text();
        case model::ValueKind::Time:
            return timeOfDayText(form.timePicker(key.control).time());
    }
    return {};
}

std::string timeOfDayText(std::chrono::seconds time) {
    const long long s = time.count();
    char text[64];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", s / 3600, s / 60 % 60, s % 60);
    return text;
}

model::ConfigurationValues configurationValues(const forms::TDorvelForm& form) {
    model::ConfigurationValues values;
    values.modelId = form.session().CurrentDevice.modelId();
    values.serialNumber = form.session().CurrentDevice.serialNumber();
    values.variant = form.session().VariantText;
    for (const model::ConfigurationSection& section : model::configurationSections())
        for (const model::ConfigurationKey& key : section.keys)
            values.values[key.control] = keyValue(form, key);
    for (const auto& [control, value] : form.session().UnreadValues) values.unread.insert(control);
    fillDeviceTexts(values, form.session().CurrentDevice);
    return values;
}

model::EditorState editorState(const forms::TDorvelForm& form) {
    model::EditorState state;
    state.values = configurationValues(form);
    for (const model::Parameter& p : model::parameterTable()) {
        if (form.tabSheet(p.page).visible()) state.shown.insert(p.page);
        if (!p.shownBy.empty() && form.control(p.shownBy).visible()) state.shown.insert(p.shownBy);
        if (p.control.empty()) continue;
        if (form.control(p.control).enabled()) state.enabled.insert(p.control);
        if (p.encoding == model::Encoding::Yymmdd) state.date = form.datePicker(p.control).date();
    }
    state.clockRequested = form.TimeResetRequested;
    return state;
}

}  // namespace tessaline::editor
