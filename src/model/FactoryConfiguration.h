#pragma once
// The built-in factory configuration: the values put into the editor's controls, in
// order, when a model has no default file yet or the user asks for factory values. The
// values themselves are the parameter table's (RegisterMap.h).

#include <string>
#include <string_view>
#include <vector>

#include "model/RegisterMap.h"

namespace tessaline::model {

struct FactoryValue {
    std::string control;  // e.g. "TotalUnitGroup"
    std::string label;    // the parameter's label; empty for the calculation-factor choice
    FactoryValueKind kind = FactoryValueKind::Text;
    int index = -1;    // Index only
    std::string text;  // Text and Time only
};

// The analog-input factory set (the "A" twin pages, their linearisation switched off)
// belongs to the analog-input variants "A" and "U"; every other model name gets the
// pulse-input set. Each set leaves the other variant's hidden pages as they are.
bool usesAnalogInputSet(std::string_view model);

// The factory values for a model, in the order they are applied: the model's input set,
// then the values common to every model.
std::vector<FactoryValue> factoryValues(const std::string& model);

}  // namespace tessaline::model
