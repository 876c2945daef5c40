/*
 * Builds the table that ties each key of a configuration file to an editor control, a kind of
 * value and a default, grouped into sections that each carry a condition on the device. Small
 * helpers make the single keys and the longer key lists, and buildSections puts them in order. The
 * table is built on first use and shared from then on. sectionContext reduces a device's variant
 * and model id to two flags, and holds tests a section's condition against them.
 */
#include "files/ConfigurationKeys.h"

#include <stdexcept>

#include "model/RegisterMap.h"

namespace tessaline::files {

namespace {

using Keys = std::vector<ConfigurationKey>;

// The default is the item's position counted from 0, as text: "1" selects the second item of the
// group.
ConfigurationKey index(std::string key, std::string control, std::string def) {
    return {std::move(key), std::move(control), ValueKind::Index, std::move(def)};
}
// The default is the edit's integer without its decimals: "300" for FlowrateCutoffEdit stands for
// 30.0 seconds, as ValueLabels.cpp gives that edit one decimal.
ConfigurationKey number(std::string key, std::string control, std::string def) {
    return {std::move(key), std::move(control), ValueKind::Number, std::move(def)};
}
ConfigurationKey text(std::string key, std::string control, std::string def) {
    return {std::move(key), std::move(control), ValueKind::Text, std::move(def)};
}
ConfigurationKey time(std::string key, std::string control) {
    return {std::move(key), std::move(control), ValueKind::Time, "00:00:00"};
}
// Takes the key by value and returns it, so that it can wrap another helper's result inside an
// initialiser list.
ConfigurationKey notInDefault(ConfigurationKey key, InDefaultFile rule) {
    key.inDefaultFile = rule;
    return key;
}

// Fifteen keys prefix1 .. prefixF for the edits stem1 .. stemF of a linearisation table.
void addPointKeys(Keys& keys, const std::string& prefix, const std::string& stem) {
    for (int point = 0; point < model::kPointCount; ++point) {
        // The suffix is a single character, which is why the points run from 1 to 9 and then A to
        // F. Key and control get the same one, so FREQA belongs to FrequencyEditA.
        const char suffix = model::pointSuffix(point);
        keys.push_back(number(prefix + suffix, stem + suffix, "0"));
    }
}

Keys linearisationKeys() {
    Keys keys{index("LINEARISE", "LinearisationEnableGroup", "0"),
              index("DECIMALS", "LinearisationDecimalsGroup", "1"),
              index("FACTORS", "LinearisationFactorGroup", "1")};
    // All frequencies come before all factors, not point by point, which makes 3 + 2 * 15 = 33
    // keys in this section.
    addPointKeys(keys, "FREQ", "FrequencyEdit");
    addPointKeys(keys, "FACT", "FactorEdit");
    return keys;
}

// The analog-input T054 keeps its table as percentages of the input span.
Keys analogLinearisationKeys() {
    // The FACT keys have the same names as in the other table but belong to other edits; only the
    // section name tells the two apart.
    Keys keys{index("LINEARISE", "LinearisationAEnableGroup", "0")};
    addPointKeys(keys, "PERC", "PercEdit");
    addPointKeys(keys, "FACT", "FactorAEdit");
    return keys;
}

Keys communicationKeys() {
    Keys keys{index("PROTOCOL", "CommunicProtocolGroup", "1"),
              index("SPEED", "CommunicSpeedGroup", "3"),
              text("ADDRESS", "CommunicAddressEdit", "1"),
              index("DATABITS", "CommunicDatabitsGroup", "0"),
              index("PARITY", "CommunicParityGroup", "0"),
              number("COMMDELAY", "CommDelayEdit", "15")};
    // Set in a loop over the finished list, so a key added above gets the same rule without
    // further change.
    for (ConfigurationKey& key : keys) key.inDefaultFile = InDefaultFile::Defaulted;
    return keys;
}

Keys othersKeys() {
    // Password, model, version and serial share the default "Not set" and the rule Emptied; TAG
    // and KEYLOCK keep the rule that a new key starts with.
    const auto deviceText = [](std::string key, std::string control) {
        return notInDefault(text(std::move(key), std::move(control), "Not set"),
                            InDefaultFile::Emptied);
    };
    return {
        number("TAG", "OthersTagEdit", "0"),          index("KEYLOCK", "OthersKeylockGroup", "1"),
        deviceText("PASSWORD", "OthersPasswordEdit"), deviceText("MODEL", "OthersModelEdit"),
        deviceText("VERSION", "OthersVersionEdit"),   deviceText("SERIAL", "OthersSerialEdit")};
}

// Sets only what every section has. readOrder and readOnlyWhenPresent keep their initial values
// unless buildSections changes them after the push.
ConfigurationSection section(std::string name, SectionCondition condition, Keys keys) {
    ConfigurationSection s;
    s.name = std::move(name);
    s.condition = condition;
    s.keys = std::move(keys);
    return s;
}

std::vector<ConfigurationSection> buildSections() {
    using C = SectionCondition;
    // The order of the pushes is the order of the table. A line that uses sections.back() changes
    // the section pushed just before it, so no other push may come between the two.
    std::vector<ConfigurationSection> sections;
    // The analog-input sections have SPAN and SPANDECIMALS where their pulse-input counterparts
    // TOTAL and FLOWRATE have KFACTOR and KFACTORDECIMALS.
    sections.push_back(section(
        "TOTALA", C::AnalogInput,
        {index("UNIT", "TotalAUnitGroup", "1"), index("DECIMALS", "TotalADecimalsGroup", "0"),
         index("SPANDECIMALS", "TotalASpanDecimalsGroup", "0"),
         number("SPAN", "TotalASpanEdit", "1600"), index("FACTORX", "TotalAMultiplyGroup", "0")}));
    sections.push_back(section(
        "FLOWRATEA", C::AnalogInput,
        {index("UNIT", "FlowrateAUnitGroup", "2"), index("INTERVAL", "FlowrateAIntervalGroup", "1"),
         index("DECIMALS", "FlowrateADecimalsGroup", "0"),
         index("SPANDECIMALS", "FlowrateASpanDecimalsGroup", "0"),
         number("SPAN", "FlowrateASpanEdit", "1600")}));
    sections.push_back(section("FLOWMETERA", C::AnalogInput,
                               {index("FORMULA", "FlowmeterAFormulaGroup", "0"),
                                number("FILTER", "FlowmeterAFilterEdit", "1"),
                                number("CUTOFF", "FlowmeterACutOffEdit", "0"),
                                index("CALIBLO", "FlowmeterACalibLoGroup", "1"),
                                index("CALIBHI", "FlowmeterACalibHiGroup", "1")}));
    sections.push_back(section(
        "TOTAL", C::PulseInput,
        {index("UNIT", "TotalUnitGroup", "1"), index("DECIMALS", "TotalDecimalsGroup", "0"),
         index("KFACTORDECIMALS", "TotalKFactorDecimalsGroup", "0"),
         number("KFACTOR", "TotalKFactorEdit", "1"), index("FACTORX", "TotalMultiplyGroup", "0")}));
    sections.push_back(section(
        "FLOWRATE", C::PulseInput,
        {index("UNIT", "FlowrateUnitGroup", "1"), index("INTERVAL", "FlowrateIntervalGroup", "1"),
         index("DECIMALS", "FlowrateDecimalsGroup", "0"),
         index("KFACTORDECIMALS", "FlowrateKFactorDecimalsGroup", "0"),
         number("KFACTOR", "FlowrateKFactorEdit", "1"),
         number("PULSES", "FlowratePulsesEdit", "10"),
         number("CUTOFF", "FlowrateCutoffEdit", "300")}));
    sections.push_back(section(
        "FLOWMETER", C::PulseInput,
        {index("SIGNAL", "FlowmeterSignalGroup", "8"),
         index("UNITCONVERSION", "FlowmeterConversionGroup", "1"),
         index("UNIT", "FlowmeterUnitGroup", "1"), number("KFACTOR", "FlowmeterKFactorEdit", "1"),
         index("KFACTORDECIMALS", "FlowmeterKFactorDecimalsGroup", "0")}));
    sections.push_back(section("DISPLAY", C::Always,
                               {index("FUNCTION", "DisplayFunctionGroup", "0"),
                                index("LCDNEW", "PowermanagementLCDNewGroup", "1"),
                                index("BRIGHTNESS", "DisplayBrightnessGroup", "5"),
                                index("BARGRAPH", "DisplayBargraphGroup", "0"),
                                number("GRAPHSPAN", "DisplayBargraphEdit", "1000")}));
    // The same five keys in another order: LCDNEW is second in the list above and last here.
    // Adding or renaming a DISPLAY key means changing both lists.
    sections.back().readOrder = {"FUNCTION", "BRIGHTNESS", "BARGRAPH", "GRAPHSPAN", "LCDNEW"};
    // The condition does not look at the input type: a T054 with analog input meets this one and
    // the next section's, while a pulse-input T054 meets only this one.
    sections.push_back(section("LINEARISATION", C::T054, linearisationKeys()));
    sections.push_back(section("LINEARISATIONA", C::T054AnalogInput, analogLinearisationKeys()));
    // Applies to LINEARISATIONA alone; no other section here sets it.
    sections.back().readOnlyWhenPresent = true;
    sections.push_back(section(
        "ANALOG", C::Always,
        {index("ENABLE", "AnalogEnableGroup", "0"), number("RATEMIN", "AnalogMinEdit", "0"),
         number("RATEMAX", "AnalogMaxEdit", "99999"), number("CUTOFF", "AnalogCutoffEdit", "0"),
         number("TUNEMIN", "AnalogTuneMinEdit", "0"),
         number("TUNEMAX", "AnalogTuneMaxEdit", "9999"),
         number("FILTER", "AnalogFilterEdit", "1")}));
    sections.push_back(section(
        "PULSE", C::Always,
        {number("WIDTH", "PulseWidthEdit", "0"), index("DECIMALS", "PulseDecimalsGroup", "0"),
         number("AMOUNT", "PulseAmountEdit", "1000")}));
    sections.push_back(section("COMMUNICATION", C::Always, communicationKeys()));
    sections.push_back(section(
        "DATALOGGING", C::Always,
        {index("LOGINT", "DataLogIntervalGroup", "0"), index("DAILYLOG", "DataLogDailyGroup", "0"),
         time("DAILY1", "DataLogDaily1"), time("DAILY2", "DataLogDaily2")}));
    sections.push_back(section("OTHERS", C::Always, othersKeys()));
    return sections;
}

}  // namespace

const std::vector<ConfigurationSection>& configurationSections() {
    // C++ initialises the static once, on the first call, even when threads compete for it. It
    // lives until the program ends, so references to sections and keys stay valid.
    static const std::vector<ConfigurationSection> sections = buildSections();
    return sections;
}

const ConfigurationSection& configurationSection(std::string_view name) {
    for (const ConfigurationSection& section : configurationSections()) {
        if (section.name == name) return section;
    }
    // Names are compared exactly, case included. An unknown one counts as a mistake in the
    // program, so a name taken from a file should not be passed without a check.
    throw std::logic_error("No configuration section " + std::string(name));
}

// Variants "A" and "U" mean analog input and any other text means pulse input, a lower-case "a"
// included. Only the start of the model id counts, so "T054-P-QD_010203" sets t054.
SectionContext sectionContext(std::string_view variantText, std::string_view modelId) {
    return {.analogInput = variantText == "A" || variantText == "U",
            .t054 = modelId.starts_with("T054")};
}

bool holds(SectionCondition condition, const SectionContext& context) {
    switch (condition) {
        case SectionCondition::Always:
            return true;
        // The exact opposite of AnalogInput, so a device gets either the pulse sections or the
        // analog ones, never both.
        case SectionCondition::PulseInput:
            return !context.analogInput;
        case SectionCondition::AnalogInput:
            return context.analogInput;
        case SectionCondition::T054:
            return context.t054;
        case SectionCondition::T054AnalogInput:
            return context.t054 && context.analogInput;
    }
    // A condition without a case above ends here and its section holds for no device, so a new
    // SectionCondition needs its own case.
    return false;
}

}  // namespace tessaline::files
