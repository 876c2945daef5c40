#include "editor/ConfigurationLoad.h"

#include <algorithm>
#include <charconv>
#include <set>

#include "editor/ApplyFactoryConfiguration.h"
#include "editor/ConfigurationCollect.h"
#include "editor/UnreadMarks.h"
#include "forms/Edit.h"
#include "forms/RadioGroup.h"
#include "forms/TimePicker.h"
#include "ini/IniFile.h"
#include "model/ConfigurationKeys.h"
#include "model/FactoryConfiguration.h"
#include "model/RegisterMap.h"

namespace tessaline::editor {

using model::ConfigurationKey;
using model::ConfigurationSection;
using model::configurationSection;
using model::configurationSections;
using model::holds;
using model::InDefaultFile;
using model::SectionContext;
using model::sectionContext;
using model::ValueKind;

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

// Where a load takes its values from: a configuration file, or values held in memory (a
// snapshot), which read exactly as the file written from them would.
class ValueSource {
public:
    virtual ~ValueSource() = default;
    virtual std::string modelId() const = 0;
    virtual bool hasSection(const ConfigurationSection& section) const = 0;
    virtual std::optional<std::string> value(const ConfigurationSection& section,
                                             const ConfigurationKey& key) const = 0;
};

class FileSource : public ValueSource {
public:
    explicit FileSource(const ini::IniFile& file) : file_(file) {}
    std::string modelId() const override { return file_.valueOr("MODEL", "ID", ""); }
    bool hasSection(const ConfigurationSection& section) const override {
        return file_.hasSection(section.name);
    }
    std::optional<std::string> value(const ConfigurationSection& section,
                                     const ConfigurationKey& key) const override {
        return file_.value(section.name, key.key);
    }

private:
    const ini::IniFile& file_;
};

// A file holds the sections of its model and variant, and no value a read could not
// fetch; its reader drops the blanks around a value.
class ValuesSource : public ValueSource {
public:
    explicit ValuesSource(const model::ConfigurationValues& values)
        : values_(values), context_(sectionContext(values.variant, values.modelId)) {}
    std::string modelId() const override { return values_.modelId; }
    bool hasSection(const ConfigurationSection& section) const override {
        if (!holds(section.condition, context_)) return false;
        return std::any_of(section.keys.begin(), section.keys.end(),
                           [&](const ConfigurationKey& key) { return held(key); });
    }
    std::optional<std::string> value(const ConfigurationSection& section,
                                     const ConfigurationKey& key) const override {
        if (!holds(section.condition, context_) || !held(key)) return std::nullopt;
        return trimmed(*values_.valueOf(key.control));
    }

private:
    bool held(const ConfigurationKey& key) const {
        return !values_.unread.contains(key.control) && values_.values.contains(key.control);
    }
    static std::string trimmed(const std::string& text) {
        const std::size_t first = text.find_first_not_of(" \t");
        if (first == std::string::npos) return {};
        return text.substr(first, text.find_last_not_of(" \t") - first + 1);
    }

    const model::ConfigurationValues& values_;
    SectionContext context_;
};

// What a load needs beside its values: the model's factory values, which stand in for a
// choice that the file holds as none (-1) or past the control's choices.
struct LoadContext {
    const ValueSource& file;
    bool defaultFile;
    std::vector<model::FactoryValue> factory;
    std::set<const ConfigurationKey*> kept;  // the file lacks them: the editor's values stay
};

int factoryIndexOr(const LoadContext& load, const ConfigurationKey& key) {
    for (const model::FactoryValue& value : load.factory) {
        if (value.control == key.control && value.kind == model::FactoryValueKind::Index) {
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
    std::optional<std::string> stored = load.file.value(section, key);
    if (load.defaultFile && key.inDefaultFile == InDefaultFile::Defaulted) stored.reset();
    if (load.defaultFile && key.inDefaultFile == InDefaultFile::Emptied) stored = "";
    return stored;
}

bool applySection(forms::TDorvelForm& form, const LoadContext& load,
                  const ConfigurationSection& section, std::string& message) {
    if (section.readOnlyWhenPresent && !load.file.hasSection(section)) return true;
    std::vector<const ConfigurationKey*> keys;
    for (const ConfigurationKey& key : section.keys) keys.push_back(&key);
    if (!section.readOrder.empty()) {
        keys.clear();
        for (const std::string& name : section.readOrder) keys.push_back(&keyNamed(section, name));
    }
    for (const ConfigurationKey* key : keys) {
        if (load.kept.contains(key)) continue;
        if (!applyKey(form, load, *key, storedValue(load, section, *key), message)) return false;
    }
    return true;
}

void applyUnitType(forms::TDorvelForm& form, const LoadContext& load) {
    const ConfigurationSection& section = configurationSection(kUnitTypeSection);
    const ConfigurationKey& key = keyNamed(section, kUnitTypeKey);
    if (load.kept.contains(&key)) return;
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

// A value of the model's sections that the file does not hold (a file saved after an
// incomplete read leaves such values out): the editor keeps what it holds for it, with
// the mark of a value not read if it had one.
struct KeptValue {
    const ConfigurationKey* key;
    std::string text;
    std::optional<forms::TDorvelForm::UnreadValue> unread;
};

std::vector<KeptValue> keptValues(const forms::TDorvelForm& form, const ValueSource& source) {
    std::vector<KeptValue> kept;
    const SectionContext context = sectionContext(form.session().VariantText, source.modelId());
    for (const ConfigurationSection& section : configurationSections()) {
        if (!holds(section.condition, context)) continue;
        if (section.readOnlyWhenPresent && !source.hasSection(section)) continue;
        for (const ConfigurationKey& key : section.keys) {
            if (source.value(section, key)) continue;
            const auto unread = form.session().UnreadValues.find(key.control);
            kept.push_back({&key, keyValue(form, key),
                            unread == form.session().UnreadValues.end()
                                ? std::nullopt
                                : std::optional(unread->second)});
        }
    }
    return kept;
}

// The kept values go in right after the factory values, before the file's (which leave
// them alone rather than set their reader defaults): a rule that ties a value to another
// (a K-factor's minimum for its decimals, the units a unit type allows) then corrects a
// kept value as it corrects a loaded one, so that the editor never holds a pair the rules
// reject and a file saved from it loads back the same.
void restoreKeptValues(forms::TDorvelForm& form, const LoadContext& load,
                       const std::vector<KeptValue>& kept) {
    for (const KeptValue& value : kept) {
        std::string unused;
        applyKey(form, load, *value.key, value.text, unused);
    }
}

void markKeptValues(forms::TDorvelForm& form, const std::vector<KeptValue>& kept,
                    LoadOutcome& outcome) {
    for (const KeptValue& value : kept) {
        if (value.unread) {
            editor::MarkUnread(form, value.key->control, form.find(value.unread->frame),
                               value.unread->label, value.unread->reason);
        }
        const model::Parameter* p = model::findParameterByControl(value.key->control);
        const std::string label = p ? p->label : value.key->key;
        if (std::find(outcome.kept.begin(), outcome.kept.end(), label) == outcome.kept.end())
            outcome.kept.push_back(label);
    }
}

LoadOutcome loadConfiguration(forms::TDorvelForm& form, const ValueSource& source,
                              const std::string& model, bool defaultFile) {
    if (!source.modelId().starts_with(model)) return {LoadResult::NotForModel, ""};

    LoadingScope loading(form);
    const std::vector<KeptValue> kept =
        defaultFile ? std::vector<KeptValue>{} : keptValues(form, source);
    editor::ClearAllUnread(form);
    ApplyFactoryConfiguration(form, model);
    LoadContext load{source, defaultFile, model::factoryValues(model), {}};
    for (const KeptValue& value : kept) load.kept.insert(value.key);
    restoreKeptValues(form, load, kept);
    applyUnitType(form, load);
    for (std::string_view name : kReadOrder) {
        std::string message;
        if (!applySection(form, load, configurationSection(name), message)) {
            return {LoadResult::InvalidTime, message};
        }
    }
    LoadOutcome outcome;
    markKeptValues(form, kept, outcome);
    form.markConfigurationClean();
    return outcome;
}

}  // namespace

std::optional<std::string> keptValuesText(const LoadOutcome& outcome) {
    if (outcome.kept.empty()) return std::nullopt;
    std::string text =
        "The file does not hold these parameters; the editor keeps its values "
        "for them:";
    for (std::size_t i = 0; i < outcome.kept.size(); ++i)
        text += (i == 0 ? " " : ", ") + outcome.kept[i];
    return text + ".";
}

LoadOutcome LoadConfigurationFile(forms::TDorvelForm& form, const std::filesystem::path& file,
                                  const std::string& model, bool defaultFile) {
    const ini::IniFile ini = ini::IniFile::load(file).value_or(ini::IniFile{});
    return loadConfiguration(form, FileSource(ini), model, defaultFile);
}

LoadOutcome LoadConfigurationText(forms::TDorvelForm& form, std::string_view text,
                                  const std::string& model) {
    const ini::IniFile ini = ini::IniFile::parse(text);
    return loadConfiguration(form, FileSource(ini), model, false);
}

LoadOutcome LoadConfigurationValues(forms::TDorvelForm& form,
                                    const model::ConfigurationValues& values,
                                    const std::string& model) {
    return loadConfiguration(form, ValuesSource(values), model, false);
}

}  // namespace tessaline::editor
