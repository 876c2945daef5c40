#pragma once
// The log file of a device operation ("Read device", "Write to device"). It is created
// only when a parameter fails: a header naming the device, the tool version and the time,
// then one line per failed parameter. Each write opens the file for appending and closes
// it again; a file that cannot be written is skipped without a word, since the prompt has
// already told the user.

#include <chrono>
#include <string>

namespace tessaline::device {

// The model id that the last identification found; the log header names the device by
// it. Kept apart from the device record, which a manual device-type choice may change.
extern std::string LogModelId;

// "ReadLog" or "WriteLog" + local time "yyyyMMdd-HHnnss" + ".txt", a bare name: the file
// lands in the current directory.
std::string logFileName(const std::string& operation, std::chrono::system_clock::time_point now);

// Local time as "yyyy-MM-dd HH:nn:ss".
std::string logDateText(std::chrono::system_clock::time_point now);

// Appends "Model ID: ...", "Tool Version: ...", "Date: ..." and an empty line.
void WriteLogHeader(const std::string& fileName, const std::string& versionText,
                    std::chrono::system_clock::time_point now);

// Appends "<label>, Value: <value>, Error: <error>".
void WriteLogLine(const std::string& fileName, const std::string& label,
                  const std::string& valueText, const std::string& errorText);

}  // namespace tessaline::device
