#pragma once
// The same sequence made by a libmodbus master, as many Modbus tools make it.

#include <string>
#include <vector>

#include "ConfigurationSequence.h"
#include "Measurement.h"

namespace tessaline::bench {

RunTimes runLibmodbus(const std::string& path, int baud, const std::vector<Transaction>& sequence);

}  // namespace tessaline::bench
