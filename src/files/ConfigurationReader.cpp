#include "files/ConfigurationReader.h"

#include <charconv>

#include "files/ApplyFactoryConfiguration.h"
#include "files/ConfigurationKeys.h"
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

// Applies one value; false, with the message, for a time that is none.
bool applyKey(forms::TDorvelForm& form, const ConfigurationKey& key,
              const std::optional<std::string>& stored, std::string& message) {
    switch (key.kind) {
        case ValueKind::Index:
            form.radioGroup(key.control).setItemIndex(integerOr(stored, key.readerDefault));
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

bool applySection(forms::TDorvelForm& form, const ini::IniFile& file,
                  const ConfigurationSection& section, bool defaultFile, std::string& message) {
    if (section.readOnlyWhenPresent && !file.hasSection(section.name)) return true;
    std::vector<const ConfigurationKey*> keys;
    for (const ConfigurationKey& key : section.keys) keys.push_back(&key);
    if (!section.readOrder.empty()) {
        keys.clear();
        for (const std::string& name : section.readOrder) keys.push_back(&keyNamed(section, name));
    }
    for (const ConfigurationKey* key : keys) {
        std::optional<std::string> stored = file.value(section.name, key->key);
        if (defaultFile && key->inDefaultFile == InDefaultFile::Defaulted) stored.reset();
        if (defaultFile && key->inDefaultFile == InDefaultFile::Emptied) stored = "";
        if (!applyKey(form, *key, stored, message)) return false;
    }
    return true;
}

}  // namespace

std::optional<int> parseInteger(std::string_view text) {
    if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

LoadOutcome LoadConfigurationFile(forms::TDorvelForm& form, const std::filesystem::path& file,
                                  const std::string& model, bool defaultFile) {
    const ini::IniFile ini = ini::IniFile::load(file).value_or(ini::IniFile{});
    if (!ini.valueOr("MODEL", "ID", "").starts_with(model)) return {LoadResult::NotForModel, ""};

    LoadingScope loading(form);
    ApplyFactoryConfiguration(form, model);
    for (std::string_view name : kReadOrder) {
        std::string message;
        if (!applySection(form, ini, configurationSection(name), defaultFile, message)) {
            return {LoadResult::InvalidTime, message};
        }
    }
    return {LoadResult::Loaded, ""};
}

}  // namespace tessaline::files
