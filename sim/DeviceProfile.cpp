/*
 * Converts a device name to its model code, variant and datalog flag and back, refusing a name
 * that has a part missing or text left over.
 */
#include "sim/DeviceProfile.h"

#include <cctype>

namespace tessaline::sim {

namespace {

constexpr unsigned kLargestModelCode = 65535;  // the model code register holds two bytes

}  // namespace

std::optional<ModelName> parseModelName(const std::string& name) {
    std::size_t at = 1;
    if (name.empty() || name[0] != 'T') return std::nullopt;
    unsigned code = 0;
    while (at < name.size() && std::isdigit(static_cast<unsigned char>(name[at]))) {
        code = code * 10 + static_cast<unsigned>(name[at] - '0');
        // Checked after each digit, so the code cannot overflow however many digits follow.
        if (code > kLargestModelCode) return std::nullopt;
        ++at;
    }
    // For "T054-P", `at` is 4 here; "T-P" stops at 1 for want of digits, and "T054-" lacks its
    // variant letter.
    if (at == 1 || at + 2 > name.size() || name[at] != '-') return std::nullopt;
    const char variant = name[at + 1];
    if (!std::isupper(static_cast<unsigned char>(variant))) return std::nullopt;
    const std::string rest = name.substr(at + 2);
    if (!rest.empty() && rest != "-QD") return std::nullopt;
    return ModelName{code, variant, rest == "-QD"};
}

std::string modelNameText(const ModelName& model) {
    std::string digits = std::to_string(model.code);
    if (digits.size() < 3) digits.insert(0, 3 - digits.size(), '0');
    return "T" + digits + "-" + model.variant + (model.datalog ? "-QD" : "");
}

}  // namespace tessaline::sim
