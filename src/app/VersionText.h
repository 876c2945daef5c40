#pragma once
// The program's version: four numbers a.b.c.d, shown as "Version: a.b (build: c.d)".

#include <string>

namespace tessaline::app {

struct VersionNumbers {
    int major = 0;
    int minor = 0;
    int release = 0;
    int build = 0;
};

// The numbers the program was built with.
VersionNumbers ReadVersionNumbers();

std::string MakeVersionText(const VersionNumbers& version);

}  // namespace tessaline::app
