/*
 * Appends the runtime monitor's samples and events to a text file. open checks the path, opens the
 * stream and writes the header where one is needed; after that append and note each add one
 * flushed line and return the stream's state. header and line build their texts separately, so a
 * column added to one must be added to the other at the same place. A note has just two fields,
 * the time and the event.
 */
#include "app/MonitorRecording.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "model/LocalTime.h"

namespace tessaline::app {

namespace {

constexpr char kSeparator = ';';

// "Total (m³, 2 decimals)"; a value without unit names its decimals only.
std::string column(const std::string& name, const std::string& unit, int decimals) {
    // With unit "m³" and 1 decimal, "Total" becomes "Total (m³, 1 decimal)"; without a unit it is
    // "Total (1 decimal)".
    const std::string places =
        std::to_string(decimals) + (decimals == 1 ? " decimal" : " decimals");
    return name + " (" + (unit.empty() ? "" : unit + ", ") + places + ")";
}

}  // namespace

MonitorRecording::MonitorRecording(std::filesystem::path path, std::ofstream file)
    : path_(std::move(path)), file_(std::move(file)) {}

std::unique_ptr<MonitorRecording> MonitorRecording::open(
    const std::filesystem::path& path, const forms::TDorvelForm::RuntimeUnits& units,
    std::string& error) {
    std::error_code ignored;
    // Has to be found out before the stream is opened, because opening for append creates a
    // missing file. If the size cannot be read, the error value is not 0 and no header is written.
    const bool fresh =
        !std::filesystem::exists(path, ignored) || std::filesystem::file_size(path, ignored) == 0;
    if (std::filesystem::exists(path, ignored) &&
        !std::filesystem::is_regular_file(path, ignored)) {
        error = path.string() + " is not a file.";
        return nullptr;
    }
    // Binary mode keeps "\r\n" as written; text mode on Windows would turn it into "\r\r\n".
    std::ofstream file(path, std::ios::out | std::ios::app | std::ios::binary);
    if (!file) {
        error = path.string() + ": " + std::strerror(errno);
        return nullptr;
    }
    // The constructor is private, so std::make_unique cannot be used here.
    std::unique_ptr<MonitorRecording> recording(new MonitorRecording(path, std::move(file)));
    if (fresh) {
        recording->file_ << header(units) << "\r\n" << std::flush;
        if (!recording->file_) {
            error = path.string() + ": the header could not be written.";
            return nullptr;
        }
    }
    return recording;
}

bool MonitorRecording::append(const MonitorSample& sample) {
    file_ << line(sample) << "\r\n" << std::flush;
    // The error state is not cleared, so after one failed write the later calls return false as
    // well.
    return static_cast<bool>(file_);
}

bool MonitorRecording::note(std::chrono::system_clock::time_point time, const std::string& event) {
    file_ << isoTime(time) << kSeparator << event << "\r\n" << std::flush;
    return static_cast<bool>(file_);
}

std::string MonitorRecording::header(const forms::TDorvelForm::RuntimeUnits& units) {
    const forms::TDorvelForm::UnitTexts& texts = units.texts;
    std::string rate = texts.flowrate;
    // The space is added only between two texts: "L" and "/ Min" give "L / Min", while an interval
    // alone gets no leading space.
    if (!texts.interval.empty()) rate += (rate.empty() ? "" : " ") + texts.interval;
    return "Time;" + column("Flow rate", rate, units.flowrateDecimals) + kSeparator +
           column("Total", texts.total, units.totalDecimals) + kSeparator +
           column("Accumulated total", texts.total, units.totalDecimals) +
           ";Battery status;Error status";
}

std::string MonitorRecording::line(const MonitorSample& s) {
    std::string text = isoTime(s.time);
    for (const std::string& field :
         {s.flowRateText, s.totalText, s.accumulatedTotalText, std::to_string(s.reading.battery),
          std::to_string(s.reading.errorStatus)}) {
        // The separator goes before each field, so an empty text still keeps its column and the
        // line has no trailing separator.
        text += kSeparator;
        text += field;
    }
    return text;
}

std::string MonitorRecording::isoTime(std::chrono::system_clock::time_point time) {
    const std::tm local = model::localTime(time);
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch()) % 1000;
    // The offset from UTC is at most a day.
    const int offset = static_cast<int>(model::utcOffset(time).count() / 60 % (24 * 60));
    // The sign is printed on its own, so hours and minutes need the absolute value: -210 minutes
    // gives "-03:30".
    const int absoluteOffset = std::abs(offset);
    char text[64];
    // Before 1970 the remainder is negative; adding 1000 brings it into 0 to 999, so -250 becomes
    // 750 while 250 stays 250.
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03d%c%02d:%02d",
                  local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                  local.tm_min, local.tm_sec, static_cast<int>((ms.count() + 1000) % 1000),
                  offset < 0 ? '-' : '+', absoluteOffset / 60, absoluteOffset % 60);
    return text;
}

}  // namespace tessaline::app
