#pragma once
// What a long device operation does when one parameter's transaction fails: log the
// failure (the first one of the operation writes the log header) and ask the user whether
// to go on. With pop-ups off nothing is asked and the operation goes on.

#include <cstdint>
#include <string>

#include "device/DeviceLink.h"
#include "forms/TDorvelForm.h"

namespace tessaline::device {

// True: stop the operation; false: go on. `logFileName` is the operation's log file; the
// first letter "W" of its file name (its folder aside) marks a write, anything else a read. `value`
// is the parameter's value as the operation has it; `errorText` says why the transaction failed
// (DeviceLink::failureText).
bool OperationErrorPrompt(forms::TDorvelForm& form, const std::string& logFileName,
                          const std::string& label, std::int32_t value,
                          const std::string& errorText);

// The same for the transaction on `link` that just failed with `result`. Once the user
// has gone on past a failure of the port itself in this operation (DeviceLink's
// OperationScope), further port failures are logged without asking again. A port that
// was lost (the link closed it and said so) stops the operation without asking; device
// time-outs and exception replies are asked about each time.
bool OperationErrorPrompt(forms::TDorvelForm& form, DeviceLink& link,
                          const std::string& logFileName, const std::string& label,
                          std::int32_t value, modbus::TransactionResult result);

}  // namespace tessaline::device
