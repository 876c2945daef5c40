/*
 * Gathers the factory values that suit a model from both parameter tables and puts them in the
 * order of application. The model's name selects the input set, each fitting entry is tagged with
 * a rank and its own order number, and a single sort at the end settles the sequence.
 */
#include "model/FactoryConfiguration.h"

#include <algorithm>

#include "model/ModelCatalogue.h"

namespace tessaline::model {

namespace {

struct Placed {
    int rank;  // the model's input set first, then the common values
    int order;
    FactoryValue value;
};

void collect(std::vector<Placed>& placed, const std::string& control, const std::string& label,
             const std::vector<FactoryEntry>& entries, FactorySet inputSet) {
    for (const FactoryEntry& entry : entries) {
        // Entries of the other input set are dropped here, so its controls get no value from them.
        if (entry.set != inputSet && entry.set != FactorySet::Common) continue;
        placed.push_back({entry.set == FactorySet::Common ? 1 : 0,
                          entry.order,
                          {control, label, entry.kind, entry.index, entry.text}});
    }
}

}  // namespace

bool usesAnalogInputSet(std::string_view model) {
    const char variant = model::variantOfModelName(model);
    return variant == 'A' || variant == 'U';
}

std::vector<FactoryValue> factoryValues(const std::string& model) {
    const FactorySet inputSet =
        usesAnalogInputSet(model) ? FactorySet::AnalogInput : FactorySet::PulseInput;
    std::vector<Placed> placed;
    for (const auto* rows : {&parameterTable(), &editorSettings()}) {
        for (const Parameter& p : *rows) {
            collect(placed, p.control, p.label, p.factory, inputSet);
            collect(placed, p.factorControl, p.label, p.factorFactory, inputSet);
        }
    }
    // Rank outweighs order: an input-set value of order 9 comes before a common value of order 1.
    // Ties keep the sequence in which they were collected, which is why the sort is stable.
    std::stable_sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) {
        return a.rank != b.rank ? a.rank < b.rank : a.order < b.order;
    });
    std::vector<FactoryValue> values;
    for (Placed& p : placed) values.push_back(std::move(p.value));
    return values;
}

}  // namespace tessaline::model
