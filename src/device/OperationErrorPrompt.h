#pragma once
// What a long device operation does when one parameter's transaction fails: log the
// failure (the first one of the operation writes the log header) and ask the user whether
// to go on. With pop-ups off nothing is asked and the operation goes on.

#include <cstdint>
#include <string>

#include "forms/TDorvelForm.h"

namespace tessaline::device {

// True: stop the operation; false: go on. `logFileName` is the operation's log file; its
// first letter "W" marks a write, anything else a read. `value` is the parameter's value
// as the operation has it; `errorText` says why the transaction failed
// (DeviceLink::failureText).
bool OperationErrorPrompt(forms::TDorvelForm& form, const std::string& logFileName,
                          const std::string& label, std::int32_t value,
                          const std::string& errorText);

}  // namespace tessaline::device
