/*
 * Derives the device's clock from the PC's local time and a stored offset in seconds, so it runs
 * on without a tick of its own. The readers split the shifted time into a day number and a second
 * of the day. The setters replace one of the two, keep the other and add the difference to the
 * offset.
 */
#include "sim/DeviceClock.h"

#include "model/LocalTime.h"

namespace tessaline::sim {

namespace {

using std::chrono::days;
using std::chrono::seconds;

constexpr long long kSecondsPerDay = 86400;

seconds localSeconds(DeviceClock::TimePoint now) {
    return std::chrono::floor<seconds>(now.time_since_epoch()) + model::utcOffset(now);
}

long long dayOf(seconds s) {
    // Division truncates toward zero, so a time before 1970 with part of a day left over needs one
    // day less: -1 s gives day 0, corrected to -1, and its second of the day becomes 86399.
    long long day = s.count() / kSecondsPerDay;
    if (s.count() % kSecondsPerDay < 0) --day;
    return day;
}

}  // namespace

seconds DeviceClock::deviceSeconds(TimePoint now) const { return localSeconds(now) + offset_; }

std::uint64_t DeviceClock::timeDigits(TimePoint now) const {
    const seconds s = deviceSeconds(now);
    const long long sod = s.count() - dayOf(s) * kSecondsPerDay;
    return static_cast<std::uint64_t>(sod / 3600 * 10000 + sod / 60 % 60 * 100 + sod % 60);
}

std::uint64_t DeviceClock::dateDigits(TimePoint now) const {
    const std::chrono::sys_days day{days(dayOf(deviceSeconds(now)))};
    const std::chrono::year_month_day date{day};
    const int yy = static_cast<int>(date.year()) % 100;
    return static_cast<std::uint64_t>(yy * 10000 + static_cast<int>(unsigned(date.month())) * 100 +
                                      static_cast<int>(unsigned(date.day())));
}

void DeviceClock::setTime(std::uint64_t hhmmss, TimePoint now) {
    const seconds s = deviceSeconds(now);
    const long long sod =
        static_cast<long long>(hhmmss / 10000 * 3600 + hhmmss / 100 % 100 * 60 + hhmmss % 100);
    // Setting 120000 while the device shows 115930 adds 30 s to the offset; the date stays the
    // same.
    offset_ += seconds(dayOf(s) * kSecondsPerDay + sod) - s;
}

void DeviceClock::setDate(std::uint64_t yymmdd, TimePoint now) {
    using namespace std::chrono;
    const seconds s = deviceSeconds(now);
    const long long sod = s.count() - dayOf(s) * kSecondsPerDay;
    const year_month_day date{year(2000 + static_cast<int>(yymmdd / 10000)),
                              month(static_cast<unsigned>(yymmdd / 100 % 100)),
                              day(static_cast<unsigned>(yymmdd % 100))};
    const long long newDay = sys_days(date).time_since_epoch().count();
    offset_ += seconds(newDay * kSecondsPerDay + sod) - s;
}

}  // namespace tessaline::sim
