#pragma once
// The runtime monitor's record file: one line per sample, separated by ";" so that values
// with a decimal comma stay whole:
//
//   Time;Flow rate;Total;Accumulated total;Battery status;Error status
//   2024-03-15T10:30:00.500+01:00;12.345;1234.5;98765.4;1;0
//
// Times are local with their offset from UTC; the values as the window shows them. Each
// line is flushed as it is written, so a crash loses at most the line being written. An
// existing file is appended to; the header heads only a new or empty file.

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/MonitorSample.h"

namespace tessaline::app {

class MonitorRecording {
public:
    // Opens the file for appending; none, with `error` set, when it cannot be written.
    static std::unique_ptr<MonitorRecording> open(const std::filesystem::path& path,
                                                  std::string& error);

    // Appends a sample the device answered. False when the line could not be written.
    bool append(const MonitorSample& sample);

    const std::filesystem::path& path() const { return path_; }

    static std::string header();
    static std::string line(const MonitorSample& sample);
    // 2024-03-15T10:30:00.500+01:00
    static std::string isoTime(std::chrono::system_clock::time_point time);

private:
    MonitorRecording(std::filesystem::path path, std::ofstream file);

    std::filesystem::path path_;
    std::ofstream file_;
};

}  // namespace tessaline::app
