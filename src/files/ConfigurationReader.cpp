#include "files/ConfigurationReader.h"

#include <charconv>

#include "editor/UnreadMarks.h"
#include "files/ApplyFactoryConfiguration.h"
#include "files/ConfigurationKeys.h"
#include "files/FactoryConfiguration.h"
#include "forms/Edit.h"
#include "forms/RadioGroup.h"
#include "forms/TimePicker.h"
#include "ini/IniFile.h"

namespace tessaline::files {

namespace {

// Sections in the order the reader applies them, whatever the model's variant.
constexpr std::string_view kReadOrder[] = {
    "TOTAL",     "TOTALA",        "FLOWRATE",      "FLOWRATEA",      "DISPLAY",
    "FLOWMETER", "FLOWMETERA",    "LINEARISATION", "LINEARISATIONA", "ANALOG",
    "PULSE",     "COMMUNICATION", "DATALOGGING",   "OTHERS"};

// The unit type decides which Total and Flow Rate units may be chosen: it is applied
// before them, or a unit that only the file's type allows would be swapped for the
// default unit of the type in force.
constexpr std::string_view kUnitTypeSection = "FLOWMETER";
constexpr std::string_view kUnitTypeKey = "UNITCONVERSION";

// Clears LoadingValues on every way out of the load.
class LoadingScope {
public:
    explicit LoadingScope(forms::TDorvelForm& form) : form_(form) { form_.LoadingValues = true; }
    ~LoadingScope() { form_.LoadingValues = false; }
    LoadingScope(const LoadingScope&) = delete;
    LoadingScope& operator=(const LoadingScope&) = delete;

private:
    forms::TDorvelForm& form_;
};

int integerOr(const std::optional<std::string>& stored, const std::string& fallback) {
    if (stored) {
        if (const auto n = parseInteger(*stored)) return *n;
    }
    return parseInteger(fallback).value_or(0);
}

// What a load needs beside the file: the model's factory values, which stand in for a
// choice that the file holds as none (-1) or past the control's choices.
struct LoadContext {
    const ini::IniFile& file;
    bool defaultFile;
    std::vector<FactoryValue> factory;
};

int factoryIndexOr(const LoadContext& load, const ConfigurationKey& key) {
    for (const FactoryValue& value : load.factory) {
        if (value.control == key.control && value.kind == FactoryValueKind::Index) {
            return value.index;
        }
    }
    return parseInteger(key.readerDefault).value_or(0);
}

void applyIndex(forms::RadioGroup& group, const LoadContext& load, const ConfigurationKey& key,
                const std::optional<std::string>& stored) {
    int index = integerOr(stored, key.readerDefault);
    if (index < 0 || index >= static_cast<int>(group.items().size())) {
        index = factoryIndexOr(load, key);
    }
    group.setItemIndex(index);
}

// Applies one value; false, with the message, for a time that is none.
bool applyKey(forms::TDorvelForm& form, const LoadContext& load, const ConfigurationKey& key,
              const std::optional<std::string>& stored, std::string& message) {
    switch (key.kind) {
        case ValueKind::Index:
            applyIndex(form.radioGroup(key.control), load, key, stored);
            return true;
        case ValueKind::Number:
            form.edit(key.control).setText(std::to_string(integerOr(stored, key.readerDefault)));
            return true;
        case ValueKind::Text:
            form.edit(key.control).setText(stored.value_or(key.readerDefault));
            return true;
        case ValueKind::Time: {
            const std::string text = stored.value_or(key.readerDefault);
            const auto time = forms::TimePicker::parse(text);
            if (!time) {
                message = "'" + text + "' is not a valid time";
                return false;
            }
            form.timePicker(key.control).setTime(*time);
            return true;
        }
    }
    return true;
}

const ConfigurationKey& keyNamed(const ConfigurationSection& section, std::string_view name) {
    for (const ConfigurationKey& key : section.keys) {
        if (key.key == name) return key;
    }
    throw std::logic_error("No key " + std::string(name) + " in " + section.name);
}

std::optional<std::string> storedValue(const LoadContext& load, const ConfigurationSection& section,
                                       const ConfigurationKey& key) {
    std::optional<std::string> stored = load.file.value(section.name, key.key);
    if (load.defaultFile && key.inDefaultFile == InDefaultFile::Defaulted) stored.reset();
    if (load.defaultFile && key.inDefaultFile == InDefaultFile::Emptied) stored = "";
    return stored;
}

bool applySection(forms::TDorvelForm& form, const LoadContext& load,
                  const ConfigurationSection& section, std::string& message) {
    if (section.readOnlyWhenPresent && !load.file.hasSection(section.name)) return true;
    std::vector<const ConfigurationKey*> keys;
    for (const ConfigurationKey& key : section.keys) keys.push_back(&key);
    if (!section.readOrder.empty()) {
        keys.clear();
        for (const std::string& name : section.readOrder) keys.push_back(&keyNamed(section, name));
    }
    for (const ConfigurationKey* key : keys) {
        if (!applyKey(form, load, *key, storedValue(load, section, *key), message)) return false;
    }
    return true;
}

void applyUnitType(forms::TDorvelForm& form, const LoadContext& load) {
    const ConfigurationSection& section = configurationSection(kUnitTypeSection);
    const ConfigurationKey& key = keyNamed(section, kUnitTypeKey);
    std::string unused;
    applyKey(form, load, key, storedValue(load, section, key), unused);
}

}  // namespace

std::optional<int> parseInteger(std::string_view text) {
    if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

namespace {

LoadOutcome loadConfiguration(forms::TDorvelForm& form, const ini::IniFile& ini,
                              const std::string& model, bool defaultFile) {
    if (!ini.valueOr("MODEL", "ID", "").starts_with(model)) return {LoadResult::NotForModel, ""};

    LoadingScope loading(form);
    editor::ClearAllUnread(form);
    ApplyFactoryConfiguration(form, model);
    const LoadContext load{ini, defaultFile, factoryValues(model)};
    applyUnitType(form, load);
    for (std::string_view name : kReadOrder) {
        std::string message;
        if (!applySection(form, load, configurationSection(name), message)) {
            return {LoadResult::InvalidTime, message};
        }
    }
    form.markConfigurationClean();
    return {LoadResult::Loaded, ""};
}

}  // namespace

LoadOutcome LoadConfigurationFile(forms::TDorvelForm& form, const std::filesystem::path& file,
                                  const std::string& model, bool defaultFile) {
    return loadConfiguration(form, ini::IniFile::load(file).value_or(ini::IniFile{}), model,
                             defaultFile);
}

LoadOutcome LoadConfigurationText(forms::TDorvelForm& form, std::string_view text,
                                  const std::string& model) {
    return loadConfiguration(form, ini::IniFile::parse(text), model, false);
}

}  // namespace tessaline::files
