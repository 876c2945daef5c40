/*
 * Breaks a moment down in the local time zone and builds the calendar date from that same
 * breakdown, so both agree on when midnight falls.
 */
#include "device/LocalTime.h"

namespace tessaline::device {

std::tm localTime(std::chrono::system_clock::time_point moment) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(moment);
    std::tm local{};
    localtime_r(&seconds, &local);
    return local;
}

std::chrono::year_month_day localDate(std::chrono::system_clock::time_point moment) {
    const std::tm t = localTime(moment);
    // tm counts years from 1900 and months from 0: tm_year 124 becomes 2024, tm_mon 0 becomes
    // month 1.
    return std::chrono::year_month_day{std::chrono::year{t.tm_year + 1900},
                                       std::chrono::month{static_cast<unsigned>(t.tm_mon + 1)},
                                       std::chrono::day{static_cast<unsigned>(t.tm_mday)}};
}

}  // namespace tessaline::device
