#pragma once
// The log file of a device operation ("Read device", "Write to device"). It is created
// only when a parameter fails: a header naming the device, the tool version and the time,
// then one line per failed parameter. Each write opens the file for appending and closes
// it again; a file that cannot be written is skipped without a word, since the prompt has
// already told the user.

#include <chrono>
#include <string>

namespace tessaline::device {

// "ReadLog" or "WriteLog" + local time "yyyyMMdd-HHnnss" + ".txt", a bare name.
std::string logFileName(const std::string& operation, std::chrono::system_clock::time_point now);
// The log file of an operation in `folder` (the session's log folder); a bare name, in the
// current directory, when the folder is empty.
std::string logFilePath(const std::string& folder, const std::string& operation,
                        std::chrono::system_clock::time_point now);

// Local time as "yyyy-MM-dd HH:nn:ss".
std::string logDateText(std::chrono::system_clock::time_point now);

// Appends "Model ID: <modelId>", "Tool Version: ...", "Date: ..." and an empty line; the
// model id is the one the last identification found (the session's LogModelId).
void WriteLogHeader(const std::string& fileName, const std::string& modelId,
                    const std::string& versionText, std::chrono::system_clock::time_point now);

// Appends "<label>, Value: <value>, Error: <error>".
void WriteLogLine(const std::string& fileName, const std::string& label,
                  const std::string& valueText, const std::string& errorText);

}  // namespace tessaline::device
