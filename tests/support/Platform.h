#pragma once
// What tests need from the system, the same on Linux and Windows: the local time zone set
// to UTC, and a skip (with its reason) for what only Linux offers
// (pseudo-terminals, termios, POSIX permission bits, resource limits).

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#ifdef _WIN32
#define TESSALINE_SKIP_ON_WINDOWS(reason) GTEST_SKIP() << (reason)
#else
#define TESSALINE_SKIP_ON_WINDOWS(reason) static_cast<void>(0)
#endif

namespace tessaline::test {

// Local time is UTC from now on (for texts that hold the local time).
inline void useUtcTimeZone() {
#ifdef _WIN32
    _putenv_s("TZ", "UTC0");
    _tzset();
#else
    setenv("TZ", "UTC0", 1);
    tzset();
#endif
}

}  // namespace tessaline::test
