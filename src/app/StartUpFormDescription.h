#pragma once
// The start-up form described as data: from top to bottom the program name, the version
// line, the picture (drawn by the view) and a contact line, inside a dark frame.

#include <vector>

#include "forms/ControlDesc.h"

namespace tessaline::app {

std::vector<forms::ControlDesc> describeStartUpForm();

}  // namespace tessaline::app
