/*
 * Turns the build's version macros into display text: 2, 1, 0, 57 gives "Version: 2.1 (build:
 * 0.57)".
 */
#include "app/VersionText.h"

namespace tessaline::app {

VersionNumbers ReadVersionNumbers() {
    // Filled by position, so the order must follow the struct's fields; PATCH becomes release.
    return {TESSALINE_VERSION_MAJOR, TESSALINE_VERSION_MINOR, TESSALINE_VERSION_PATCH,
            TESSALINE_VERSION_BUILD};
}

std::string MakeVersionText(const VersionNumbers& version) {
    return "Version: " + std::to_string(version.major) + "." + std::to_string(version.minor) +
           " (build: " + std::to_string(version.release) + "." + std::to_string(version.build) +
           ")";
}

}  // namespace tessaline::app
