/*
 * Builds the names and the text of an operation's log and appends them to the file. Names and time
 * stamps share the same digit helpers and differ only in the separators. No file stays open
 * between calls, so the caller passes the same name each time and must see to it that the header
 * goes before the first line.
 */
#include "device/OperationLog.h"

#include <filesystem>
#include <fstream>

#include "model/LocalTime.h"
#include "model/RegisterEncoding.h"

namespace tessaline::device {

namespace {

constexpr const char* kLineEnd = "\r\n";

// The cast to unsigned needs a value of 0 or more, which the tm fields used here give; 7 at width
// 2 becomes "07".
std::string digits(int value, int width) {
    return model::fixedWidthDecimal(static_cast<std::uint64_t>(value), width);
}

std::string dateDigits(const std::tm& t, const char* separator) {
    return digits(t.tm_year + 1900, 4) + separator + digits(t.tm_mon + 1, 2) + separator +
           digits(t.tm_mday, 2);
}

std::string timeDigits(const std::tm& t, const char* separator) {
    return digits(t.tm_hour, 2) + separator + digits(t.tm_min, 2) + separator + digits(t.tm_sec, 2);
}

// Opens, appends and closes; failures are dropped (see the header).
void append(const std::string& fileName, const std::string& text) {
    // Binary mode keeps "\r\n" as written; text mode on Windows would make it "\r\r\n". Append
    // mode creates a missing file but not a missing folder.
    std::ofstream file(fileName, std::ios::binary | std::ios::app);
    if (file) file << text;
}

}  // namespace

std::string logFileName(const std::string& operation, std::chrono::system_clock::time_point now) {
    const std::tm t = model::localTime(now);
    // One conversion feeds date and time, so they cannot fall on two sides of midnight. 9:05:03
    // ends the name with "-090503.txt"; two operations of one kind started within the same second
    // share a file.
    return operation + dateDigits(t, "") + "-" + timeDigits(t, "") + ".txt";
}

std::string logFilePath(const std::string& folder, const std::string& operation,
                        std::chrono::system_clock::time_point now) {
    const std::string name = logFileName(operation, now);
    return folder.empty() ? name : (std::filesystem::path(folder) / name).string();
}

std::string logDateText(std::chrono::system_clock::time_point now) {
    const std::tm t = model::localTime(now);
    return dateDigits(t, "-") + " " + timeDigits(t, ":");
}

void WriteLogHeader(const std::string& fileName, const std::string& modelId,
                    const std::string& versionText, std::chrono::system_clock::time_point now) {
    append(fileName, "Model ID: " + modelId + kLineEnd + "Tool Version: " + versionText + kLineEnd +
                         "Date: " + logDateText(now) + kLineEnd + kLineEnd);
}

void WriteLogLine(const std::string& fileName, const std::string& label,
                  const std::string& valueText, const std::string& errorText) {
    append(fileName, label + ", Value: " + valueText + ", Error: " + errorText + kLineEnd);
}

}  // namespace tessaline::device
