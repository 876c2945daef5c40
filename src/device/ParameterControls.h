#pragma once
// The editor's side of a parameter: showing a value read from the device in the
// parameter's control with the parameter's encoding, and the captioned frame that marks the
// parameter while it is being transferred.

#include <chrono>
#include <cstdint>

#include "forms/Form.h"
#include "model/RegisterMap.h"

namespace tessaline::device {

// Puts `value` into the parameter's control(s) as its encoding shows it and keeps it as
// the tag (the value last read from the device) where the editor compares against it. A
// date that does not exist shows `today`; a clock time that does not exist shows midnight.
// The model rows are composed by the caller (they need both halves) and are left alone.
void showParameterValue(forms::Form& form, const model::Parameter& parameter, std::uint64_t value,
                        std::chrono::year_month_day today);

// The frame whose caption marks the parameter's control: a radio group's own caption, the
// visible unit box of a hidden unit group, else the group box around the control; nullptr
// when there is none.
forms::Control* captionFrame(forms::Form& form, forms::Control& control);

}  // namespace tessaline::device
