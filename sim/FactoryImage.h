#pragma once
// The factory configuration of a model as register values.

#include <array>
#include <cstdint>
#include <string>

#include "model/DeviceRegisters.h"
#include "sim/DeviceProfile.h"
#include "sim/RegisterImage.h"

namespace tessaline::sim {

using PointTable = std::array<std::uint64_t, model::kPointCount>;

// Stores the factory value of every configuration parameter of `model` that has one into
// `image`, and the factory linearisation points into `points`. The clock is left alone:
// a factory reset does not set the device's time.
void applyFactoryValues(const ModelName& model, RegisterImage& image, PointTable& points,
                        OddPadding padding);

}  // namespace tessaline::sim
