#pragma once
// `tessaline-cli --version`: the program's version and where it keeps its files.

#include <string>

#include "app/FileLocations.h"

namespace tessaline::cli {

// "tessaline-cli 1.0.0" and, on a second line, "Files: portable: <folder>" or
// "Files: installed: <folder>".
std::string versionText(const app::FileLocations& files);

}  // namespace tessaline::cli
