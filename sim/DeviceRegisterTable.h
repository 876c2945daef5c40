#pragma once
// Every register of a T052/T054 device: the configuration parameters of the register map
// and the device's own identity, runtime, command and linearisation window registers.

#include "sim/RegisterTable.h"

namespace tessaline::sim {

const RegisterTable& deviceRegisterTable();

}  // namespace tessaline::sim
