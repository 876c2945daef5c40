#pragma once
// "Write to device": sends the whole configuration held in the editor's shown pages to the
// device that was last read, one write per parameter, page by page, the Modbus page last
// (the tool's own link follows the device's new settings there), then reads the runtime
// values as the closing check. The editor follows the write visibly (active page,
// highlighted tabs, focus and marked captions on some pages) and the status line counts
// the parameters done.

#include <string>

#include "device/DeviceLink.h"
#include "forms/TDorvelForm.h"

namespace tessaline::device {

// How a write went, for callers that report it themselves (the command-line tool).
struct WriteReport {
    bool started = false;    // the device answered the serial check and writing began
    bool succeeded = false;  // ran to the end, closing runtime read included
    int parametersWritten = 0;
    int parametersFailed = 0;
    std::string logFileName;  // the write's log; it exists only when a parameter failed
};

// The handler of "Write to device": asks first when pop-ups are on.
WriteReport UploadButtonClick(forms::TDorvelForm& form, DeviceLink& link);
// The whole operation, without the question.
WriteReport WriteDevice(forms::TDorvelForm& form, DeviceLink& link);

// The status text while `done` of `total` parameters have been written.
std::string writeProgressText(int done, int total);

}  // namespace tessaline::device
