#pragma once
// The runtime monitor's record file: one line per sample, separated by ";" so that values
// with a decimal comma stay whole:
//
//   Time;Flow rate (L / Min, 3 decimals);Total (m³, 1 decimal);...;Error status
//   2024-03-15T10:30:00.500+01:00;12.345;1234.5;98765.4;1;0
//
// Times are local with their offset from UTC; the values as the window shows them, in the
// units and decimals the header names (the device's). Each line is flushed as it is
// written, so a crash loses at most the line being written. An existing file is appended
// to; the header heads only a new or empty file.

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/MonitorSample.h"
#include "forms/TDorvelForm.h"

namespace tessaline::app {

class MonitorRecording {
public:
    // Opens the file for appending; none, with `error` set, when it cannot be written.
    static std::unique_ptr<MonitorRecording> open(const std::filesystem::path& path,
                                                  const forms::TDorvelForm::RuntimeUnits& units,
                                                  std::string& error);

    // Appends a sample the device answered. False when the line could not be written.
    bool append(const MonitorSample& sample);
    // Appends a line for something done to the device meanwhile: its time and `event`.
    bool note(std::chrono::system_clock::time_point time, const std::string& event);

    const std::filesystem::path& path() const { return path_; }

    static std::string header(const forms::TDorvelForm::RuntimeUnits& units);
    static std::string line(const MonitorSample& sample);
    // 2024-03-15T10:30:00.500+01:00
    static std::string isoTime(std::chrono::system_clock::time_point time);

private:
    MonitorRecording(std::filesystem::path path, std::ofstream file);

    std::filesystem::path path_;
    std::ofstream file_;
};

}  // namespace tessaline::app
