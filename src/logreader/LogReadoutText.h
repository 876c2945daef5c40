#pragma once
// The lines of a log readout as the window shows and saves them, and the file name it
// proposes. Pure functions, text in and text out.

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace tessaline::logreader {

// A record text meaning there is no (further) record.
constexpr const char* kNoRecordFound = "NO RECORD FOUND";
// 71 "=" between the readout's head, its records and its end.
extern const std::string kRuleLine;
constexpr const char* kHeaderPrefix = "## read;";

// Local date and time as "YYYY-MM-DD HH:NN:SS".
std::string readoutTimeText(std::chrono::system_clock::time_point moment);
// A serial number as its last seven digits: 12345 -> "0012345".
std::string serialText(std::int64_t serial);

std::string titleLine(const std::string& listName, const std::string& serial,
                      const std::string& time);
std::string countLine(std::uint64_t records);
// "0000001;" + the record text, for record number `n` (from 1).
std::string recordLine(std::uint64_t n, const std::string& record);
// list name + " - " + serial + " - " + time
std::string endTag(const std::string& listName, const std::string& serial, const std::string& time);
std::string endLine(const std::string& tag);
// The closing lines: the retries of a successful readout, or the errors that ended it.
std::vector<std::string> resultLines(bool stopped, int errors);
// The last line of a readout the user stopped: "Readout stopped by the user after record
// 119 of 300."
std::string stoppedLine(std::uint64_t lastRecord, std::uint64_t recordCount);
// The line of a readout that did not start because the device did not select the list.
std::string notSelectedLine(const std::string& listName, int tries);
extern const std::string kNotSuccessfulLine;
// The folder of `previous` (up to its last '/' or '\'), then the end tag with every ':'
// (and every path separator or control character) made '-', then ".csv".
std::string proposedFileName(const std::string& previous, const std::string& tag);

// A list name as the list box shows it: the first 16 characters, trailing blanks removed.
std::string listNameText(const std::string& text);
// The readout's lines as a file: each line ended by CR LF.
std::string fileText(const std::vector<std::string>& lines);

}  // namespace tessaline::logreader
