/*
 * Breaks a moment into local calendar fields with the platform's C call; the date and the UTC
 * offset are both worked out from that one conversion.
 */
#include "model/LocalTime.h"

namespace tessaline::model {

std::tm localTime(std::chrono::system_clock::time_point moment) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(moment);
    std::tm local{};
#ifdef _WIN32
    // The two platforms take these arguments in opposite order.
    localtime_s(&local, &seconds);
#else
    localtime_r(&seconds, &local);
#endif
    return local;
}

std::chrono::year_month_day localDate(std::chrono::system_clock::time_point moment) {
    const std::tm t = localTime(moment);
    // tm counts years from 1900 and months from 0, while chrono wants the calendar numbers.
    return std::chrono::year_month_day{std::chrono::year{t.tm_year + 1900},
                                       std::chrono::month{static_cast<unsigned>(t.tm_mon + 1)},
                                       std::chrono::day{static_cast<unsigned>(t.tm_mday)}};
}

// The local calendar time read as if it were UTC, less the moment itself.
std::chrono::seconds utcOffset(std::chrono::system_clock::time_point moment) {
    using namespace std::chrono;
    const std::tm t = localTime(moment);
    // With a local clock two hours ahead, 12:00 UTC reads as 14:00 here, and the difference is
    // 7200 seconds.
    const sys_seconds asUtc =
        sys_days(localDate(moment)) + hours(t.tm_hour) + minutes(t.tm_min) + seconds(t.tm_sec);
    return asUtc - floor<seconds>(moment);
}

}  // namespace tessaline::model
