#include "device/OperationErrorPrompt.h"

#include "device/OperationLog.h"

namespace tessaline::device {

namespace {

std::string promptText(const std::string& logFileName, const std::string& label,
                       const std::string& errorText) {
    const bool write = !logFileName.empty() && logFileName.front() == 'W';
    return std::string("Unable to ") + (write ? "write " : "read ") + label +
           (write ? " to device. Do you wish to continue the operation?"
                  : " from device. Do you wish to continue the operation?") +
           "\nErrorcode: " + errorText;
}

}  // namespace

bool OperationErrorPrompt(forms::TDorvelForm& form, const std::string& logFileName,
                          const std::string& label, std::int32_t value,
                          const std::string& errorText) {
    Ui& ui = form.ui();
    if (!form.LogHeaderWritten) {
        form.LogHeaderWritten = true;
        WriteLogHeader(logFileName, form.VersionText, ui.now());
    }
    WriteLogLine(logFileName, label, std::to_string(value), errorText);
    if (!form.ShowPopups) return false;
    const MsgResult answer = ui.messageBox(promptText(logFileName, label, errorText),
                                           "Communication error", MsgIcon::Error,
                                           MsgButtons::YesNo);
    return answer != MsgResult::Yes;
}

}  // namespace tessaline::device
