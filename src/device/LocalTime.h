#pragma once
// The local calendar and clock for a moment (the user-interaction service supplies "now").

#include <chrono>
#include <ctime>

namespace tessaline::device {

std::tm localTime(std::chrono::system_clock::time_point moment);
std::chrono::year_month_day localDate(std::chrono::system_clock::time_point moment);

}  // namespace tessaline::device
