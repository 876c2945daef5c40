/*
 * Logs a failed device access and decides whether the operation goes on; true means stop. The
 * overload taking a transaction result settles the cases that need no question and hands the rest
 * to the other overload, which asks the user. Each path writes one log line.
 */
#include "device/OperationErrorPrompt.h"

#include <filesystem>

#include "device/OperationLog.h"

namespace tessaline::device {

namespace {

std::string promptText(const std::string& logFileName, const std::string& label,
                       const std::string& errorText) {
    const std::string name = std::filesystem::path(logFileName).filename().string();
    // The log file's own name tells the direction, without its folders: a first letter W means a
    // write, and any other or an empty name means a read.
    const bool write = !name.empty() && name.front() == 'W';
    return std::string("Unable to ") + (write ? "write " : "read ") + label +
           (write ? " to device. Do you wish to continue the operation?"
                  : " from device. Do you wish to continue the operation?") +
           "\nErrorcode: " + errorText;
}

void logFailure(forms::TDorvelForm& form, const std::string& logFileName, const std::string& label,
                std::int32_t value, const std::string& errorText) {
    // The header is written with the first failure, and the session flag keeps later failures from
    // repeating it.
    if (!form.session().LogHeaderWritten) {
        form.session().LogHeaderWritten = true;
        WriteLogHeader(logFileName, form.session().LogModelId, form.VersionText, form.ui().now());
    }
    WriteLogLine(logFileName, label, std::to_string(value), errorText);
}

}  // namespace

bool OperationErrorPrompt(forms::TDorvelForm& form, const std::string& logFileName,
                          const std::string& label, std::int32_t value,
                          const std::string& errorText) {
    logFailure(form, logFileName, label, value, errorText);
    // With popups off nobody can answer, so the failure is just logged and the operation
    // continues.
    if (!form.ShowPopups) return false;
    Ui& ui = form.ui();
    const MsgResult answer =
        ui.messageBox(promptText(logFileName, label, errorText), "Communication error",
                      MsgIcon::Error, MsgButtons::YesNo);
    // The question is whether to continue, so the answer is inverted: Yes gives false.
    return answer != MsgResult::Yes;
}

bool OperationErrorPrompt(forms::TDorvelForm& form, DeviceLink& link,
                          const std::string& logFileName, const std::string& label,
                          std::int32_t value, modbus::TransactionResult result) {
    const std::string errorText = link.failureText(result);
    DeviceLink::PortFailures& port = link.portFailures;
    // A lost port ends the operation: the link has told the user once, naming the port. So
    // does a device that no longer answers, where the caller asked for it.
    if (link.thread.PortLost() || link.silence.reached()) {
        logFailure(form, logFileName, label, value, errorText);
        return true;
    }
    // The user has already chosen to go on after a port failure, so further ones are logged
    // without asking again.
    if (port.last && port.passed) {
        logFailure(form, logFileName, label, value, errorText);
        return false;
    }
    const bool stop = OperationErrorPrompt(form, logFileName, label, value, errorText);
    // Set for port failures alone; after another kind of failure the next one asks again.
    if (!stop && port.last) port.passed = true;
    return stop;
}

}  // namespace tessaline::device
