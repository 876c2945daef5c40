#pragma once
// The local calendar and clock for a moment (the user-interaction service supplies "now").
// The one place that asks the system for the local time zone.

#include <chrono>
#include <ctime>

namespace tessaline::model {

std::tm localTime(std::chrono::system_clock::time_point moment);
std::chrono::year_month_day localDate(std::chrono::system_clock::time_point moment);
// How far the local clock is ahead of UTC at that moment (negative west of Greenwich).
std::chrono::seconds utcOffset(std::chrono::system_clock::time_point moment);

}  // namespace tessaline::model
