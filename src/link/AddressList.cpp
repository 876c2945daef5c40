/*
 * Splits the text at commas, reads each part as one address or a range, and collects the addresses
 * without repeats. The first bad part discards what was collected, so a result holds either
 * addresses or an error text.
 */
#include "link/AddressList.h"

#include <algorithm>
#include <sstream>

namespace tessaline::modbus {

namespace {

std::optional<int> addressOf(const std::string& text) {
    // The three-character cap and the digit check keep std::stoi from throwing; they also reject
    // signs and spaces.
    if (text.empty() || text.size() > 3) return std::nullopt;
    if (!std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    const int value = std::stoi(text);
    if (value < kLowestSlaveAddress || value > kHighestSlaveAddress) return std::nullopt;
    return value;
}

std::string badPart(const std::string& part) {
    return "\"" + part + "\" is not an address from 1 to 247 or a range such as 1-32";
}

}  // namespace

AddressList parseAddressList(const std::string& text) {
    AddressList list;
    std::istringstream parts(text);
    std::string part;
    while (std::getline(parts, part, ',')) {
        // Without a dash, npos makes substr take the whole part. "5-" leaves an empty second half,
        // which addressOf rejects.
        const auto dash = part.find('-');
        const std::optional<int> first = addressOf(part.substr(0, dash));
        const std::optional<int> last =
            dash == std::string::npos ? first : addressOf(part.substr(dash + 1));
        if (!first || !last || *last < *first) return {{}, badPart(part)};
        for (int address = *first; address <= *last; ++address) {
            const auto value = static_cast<std::uint8_t>(address);
            if (std::find(list.addresses.begin(), list.addresses.end(), value) ==
                list.addresses.end())
                list.addresses.push_back(value);
        }
    }
    // Only empty text gets here with no addresses; "," already fails on its empty first part.
    if (list.addresses.empty()) list.error = "no address given";
    return list;
}

}  // namespace tessaline::modbus
