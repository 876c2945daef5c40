/*
 * Turns an ordered list of section and key names into the table of configuration file sections.
 * Each key is looked up in the parameter tables for its control, value kind and defaults, so only
 * the order, the conditions and the reading exceptions are set down here. The table is built on
 * first use and then shared. A caller derives a context from variant and model id, then tests each
 * section's condition against it.
 */
#include "model/ConfigurationKeys.h"

#include <stdexcept>

#include "model/RegisterMap.h"

namespace tessaline::model {

namespace {

using Keys = std::vector<ConfigurationKey>;

// The control is passed separately because a parameter can have two file entries, one for its own
// control and one for its factor control.
ConfigurationKey keyOf(const std::string& control, const FileEntry& entry) {
    return {entry.key, control, entry.kind, entry.readerDefault, entry.inDefaultFile};
}

// The control the parameter table keeps under this section and key.
ConfigurationKey tableKey(const std::string& section, const std::string& key) {
    // The first match wins, with the parameter table searched before the editor settings and a
    // parameter's own entry before its factor entry.
    for (const auto* rows : {&parameterTable(), &editorSettings()}) {
        for (const Parameter& p : *rows) {
            if (p.file.section == section && p.file.key == key) return keyOf(p.control, p.file);
            if (p.factorFile.section == section && p.factorFile.key == key)
                return keyOf(p.factorControl, p.factorFile);
        }
    }
    // A misspelt key in the section list ends up here on the first use of the table, instead of
    // being silently left out of the files.
    throw std::logic_error("No parameter is kept as " + section + "/" + key);
}

// Fifteen keys prefix1 .. prefixF of a linearisation table.
std::vector<std::string> pointKeys(const std::string& prefix) {
    std::vector<std::string> keys;
    for (int point = 0; point < kPointCount; ++point) keys.push_back(prefix + pointSuffix(point));
    return keys;
}

// Appends whole lists one after another, so LINEARISATION gets 3 + 15 + 15 = 33 keys, with every
// FREQ point ahead of the first FACT point.
std::vector<std::string> joined(std::vector<std::string> keys,
                                std::initializer_list<std::vector<std::string>> more) {
    for (const auto& list : more) keys.insert(keys.end(), list.begin(), list.end());
    return keys;
}

ConfigurationSection section(std::string name, SectionCondition condition,
                             const std::vector<std::string>& keys) {
    ConfigurationSection s;
    s.condition = condition;
    // Every lookup needs the name, so it may only be moved into the section after this loop.
    for (const std::string& key : keys) s.keys.push_back(tableKey(name, key));
    s.name = std::move(name);
    return s;
}

// The sections in writing order, each with its keys in writing order.
std::vector<ConfigurationSection> buildSections() {
    using C = SectionCondition;
    std::vector<ConfigurationSection> sections;
    sections.push_back(
        section("TOTALA", C::AnalogInput, {"UNIT", "DECIMALS", "SPANDECIMALS", "SPAN", "FACTORX"}));
    sections.push_back(section("FLOWRATEA", C::AnalogInput,
                               {"UNIT", "INTERVAL", "DECIMALS", "SPANDECIMALS", "SPAN"}));
    sections.push_back(section("FLOWMETERA", C::AnalogInput,
                               {"FORMULA", "FILTER", "CUTOFF", "CALIBLO", "CALIBHI"}));
    sections.push_back(section("TOTAL", C::PulseInput,
                               {"UNIT", "DECIMALS", "KFACTORDECIMALS", "KFACTOR", "FACTORX"}));
    sections.push_back(section(
        "FLOWRATE", C::PulseInput,
        {"UNIT", "INTERVAL", "DECIMALS", "KFACTORDECIMALS", "KFACTOR", "PULSES", "CUTOFF"}));
    sections.push_back(section("FLOWMETER", C::PulseInput,
                               {"SIGNAL", "UNITCONVERSION", "UNIT", "KFACTOR", "KFACTORDECIMALS"}));
    sections.push_back(section("DISPLAY", C::Always,
                               {"FUNCTION", "LCDNEW", "BRIGHTNESS", "BARGRAPH", "GRAPHSPAN"}));
    // LCDNEW is written second but applied last. This list repeats all five keys, so a key added
    // to the section needs a place here too.
    sections.back().readOrder = {"FUNCTION", "BRIGHTNESS", "BARGRAPH", "GRAPHSPAN", "LCDNEW"};
    sections.push_back(section(
        "LINEARISATION", C::T054,
        joined({"LINEARISE", "DECIMALS", "FACTORS"}, {pointKeys("FREQ"), pointKeys("FACT")})));
    sections.push_back(section("LINEARISATIONA", C::T054AnalogInput,
                               joined({"LINEARISE"}, {pointKeys("PERC"), pointKeys("FACT")})));
    // This marks the section pushed last, so it must stay directly behind that push.
    sections.back().readOnlyWhenPresent = true;
    sections.push_back(
        section("ANALOG", C::Always,
                {"ENABLE", "RATEMIN", "RATEMAX", "CUTOFF", "TUNEMIN", "TUNEMAX", "FILTER"}));
    sections.push_back(section("PULSE", C::Always, {"WIDTH", "DECIMALS", "AMOUNT"}));
    sections.push_back(
        section("COMMUNICATION", C::Always,
                {"PROTOCOL", "SPEED", "ADDRESS", "DATABITS", "PARITY", "COMMDELAY"}));
    sections.push_back(
        section("DATALOGGING", C::Always, {"LOGINT", "DAILYLOG", "DAILY1", "DAILY2"}));
    sections.push_back(
        section("OTHERS", C::Always, {"TAG", "KEYLOCK", "PASSWORD", "MODEL", "VERSION", "SERIAL"}));
    return sections;
}

}  // namespace

const std::vector<ConfigurationSection>& configurationSections() {
    // Initialised once, even with several threads calling, and never changed afterwards, so
    // references to the table or to one of its sections stay valid while the program runs.
    static const std::vector<ConfigurationSection> sections = buildSections();
    return sections;
}

const ConfigurationSection& configurationSection(std::string_view name) {
    for (const ConfigurationSection& section : configurationSections()) {
        // The whole name must match, including case: "TOTAL" does not find "TOTALA".
        if (section.name == name) return section;
    }
    throw std::logic_error("No configuration section " + std::string(name));
}

SectionContext sectionContext(std::string_view variantText, std::string_view modelId) {
    // Variant "A" with model id "T054-P-QD_010203" sets both flags, so both linearisation sections
    // apply. An empty variant counts as pulse input.
    return {.analogInput = variantText == "A" || variantText == "U",
            .t054 = modelId.starts_with("T054")};
}

bool holds(SectionCondition condition, const SectionContext& context) {
    switch (condition) {
        case SectionCondition::Always:
            return true;
        case SectionCondition::PulseInput:
            // The exact opposite of AnalogInput, so any context gets one of the two page sets and
            // never both.
            return !context.analogInput;
        case SectionCondition::AnalogInput:
            return context.analogInput;
        case SectionCondition::T054:
            return context.t054;
        case SectionCondition::T054AnalogInput:
            return context.t054 && context.analogInput;
    }
    // Reached only by a value outside the enumeration, since every enumerator returns above.
    return false;
}

}  // namespace tessaline::model
