#pragma once
// The sections and keys of a configuration file: which editor control each key stores,
// how its value is written and read back, and when a section or key is left out. The
// writer and the reader both work from this one table; the facts of each key are the
// parameter table's (model/RegisterMap.h), the order of sections and keys is the file's.

#include <string>
#include <string_view>
#include <vector>

#include "model/RegisterMap.h"

namespace tessaline::model {

using ValueKind = FileValueKind;

struct ConfigurationKey {
    std::string key;      // "UNIT"
    std::string control;  // "TotalUnitGroup"
    ValueKind kind = ValueKind::Index;
    std::string readerDefault;  // used for a missing or unreadable value
    InDefaultFile inDefaultFile = InDefaultFile::Stored;
};

enum class SectionCondition {
    Always,
    PulseInput,   // the plain pages: any variant but "A" and "U"
    AnalogInput,  // the "A" twin pages: variant "A" or "U"
    T054,         // the linearisation page: model id begins with "T054"
    T054AnalogInput,
};

struct ConfigurationSection {
    std::string name;  // without brackets, "TOTAL"
    SectionCondition condition = SectionCondition::Always;
    std::vector<ConfigurationKey> keys;  // in writing order
    // Keys in the order the reader applies them, where it differs from `keys`.
    std::vector<std::string> readOrder;
    // Applied only when the file has the section: files of earlier versions lack it, and
    // loading them keeps what the page held.
    bool readOnlyWhenPresent = false;
};

// Every section after "[MODEL]", in writing order.
const std::vector<ConfigurationSection>& configurationSections();
// The section of that name (as in the table); std::logic_error for another name.
const ConfigurationSection& configurationSection(std::string_view name);

// What decides the sections written for a model.
struct SectionContext {
    bool analogInput = false;  // VariantText is "A" or "U"
    bool t054 = false;         // the model id begins with "T054"
};
SectionContext sectionContext(std::string_view variantText, std::string_view modelId);
bool holds(SectionCondition condition, const SectionContext& context);

}  // namespace tessaline::model
