#pragma once
// "Read device": copies the whole configuration of the identified device into the editor,
// one read per parameter of every shown page in register-map order, then reads the
// runtime values. The editor follows the read visibly (active page, focus, highlighted
// captions) and the status line counts the parameters done.

#include <string>

#include "device/DeviceLink.h"
#include "forms/TDorvelForm.h"
#include "model/ConfigurationValues.h"

namespace tessaline::device {

// How a read went, for callers that report it themselves (the command-line tool).
struct ReadReport {
    bool started = false;    // the device answered the serial check and parameters were read
    bool succeeded = false;  // ran to the end, runtime values included
    int parametersRead = 0;
    int parametersFailed = 0;
    std::string logFileName;  // the read's log; it exists only when a parameter failed
    // The configuration the editor holds after the read, its rules applied, with the
    // parameters not read marked: what the read found, as the configuration last read keeps
    // it.
    model::ConfigurationValues values{};
};

// The handler of "Read device" (also run by the identification).
ReadReport readConfiguration(forms::TDorvelForm& form, DeviceLink& link);

// Marks every parameter of the shown pages as not read from the device, for `reason`
// (the editor holds values that are not the device's: a write leaves them out).
void markConfigurationUnread(forms::TDorvelForm& form, const std::string& reason);

// The status text while `done` of `total` parameters have been read.
std::string readProgressText(int done, int total);

}  // namespace tessaline::device
