#pragma once
// The device's real-time clock: the PC's local time plus whatever offset setting the
// clock's time or date has made. It is read and written as decimal digits, the time as
// hhmmss and the date as yymmdd.

#include <chrono>
#include <cstdint>

namespace tessaline::sim {

class DeviceClock {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    std::uint64_t timeDigits(TimePoint now) const;
    std::uint64_t dateDigits(TimePoint now) const;
    // The caller has checked that the digits form a clock time or a date.
    void setTime(std::uint64_t hhmmss, TimePoint now);
    void setDate(std::uint64_t yymmdd, TimePoint now);

private:
    std::chrono::seconds deviceSeconds(TimePoint now) const;

    std::chrono::seconds offset_{0};
};

}  // namespace tessaline::sim
