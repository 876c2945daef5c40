#pragma once
// A list of slave addresses as a technician types it: single addresses and ranges joined
// by commas, "1-32,40". The addresses come back in the order given, each once.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tessaline::modbus {

// The lowest and highest address a device on the bus can have (0 is the broadcast).
constexpr int kLowestSlaveAddress = 1;
constexpr int kHighestSlaveAddress = 247;

struct AddressList {
    std::vector<std::uint8_t> addresses;
    std::string error;  // what is wrong with the text, when `addresses` is empty
};

AddressList parseAddressList(const std::string& text);

}  // namespace tessaline::modbus
