#pragma once
// What tests need from the system, the same on Linux and Windows: a fresh scratch folder,
// the local time zone set to UTC, and a skip (with its reason) for what only Linux offers
// (pseudo-terminals, termios, POSIX permission bits, resource limits).

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <random>
#include <string>

#ifdef _WIN32
#define TESSALINE_SKIP_ON_WINDOWS(reason) GTEST_SKIP() << (reason)
#else
#define TESSALINE_SKIP_ON_WINDOWS(reason) static_cast<void>(0)
#endif

namespace tessaline::test {

// A new, empty folder under the system's temporary folder, named after `stem`.
inline std::filesystem::path makeScratchFolder(const std::string& stem) {
    std::random_device random;
    for (;;) {
        const auto folder =
            std::filesystem::temp_directory_path() / (stem + "-" + std::to_string(random()));
        if (std::filesystem::create_directory(folder)) return folder;
    }
}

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
