#pragma once
// Steps that the long device operations ("Read device", "Write to device") share: the
// check that the device last read still answers, and the progress they show.

#include <string>
#include <string_view>

#include "device/DeviceLink.h"
#include "forms/TDorvelForm.h"

namespace tessaline::device {

enum class SerialCheck { Same, NoAnswer, OtherDevice };

// Reads the device's serial number and compares it with the one the last read found. A
// device that does not answer is reported in a box titled `noAnswerTitle`, another device
// in one titled `title` that gives both numbers.
SerialCheck checkSerialNumber(forms::TDorvelForm& form, DeviceLink& link,
                              const std::string& noAnswerTitle, const std::string& title);

// The box that ends a failed operation: "Error during communication. Please retry the
// operation.", titled `title`. Nothing when the port itself was lost: the link has said so
// already, and that one message is the operation's end.
void communicationFailureBox(forms::TDorvelForm& form, const DeviceLink& link,
                             const std::string& title);

// `status` + " n of N parameters".
std::string progressText(std::string_view status, int done, int total);

}  // namespace tessaline::device
