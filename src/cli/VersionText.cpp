/*
 * Joins the three version numbers with dots and adds the description of the file locations, each
 * on its own line.
 */
#include "cli/VersionText.h"

#include "app/VersionText.h"

namespace tessaline::cli {

std::string versionText(const app::FileLocations& files) {
    const app::VersionNumbers version = app::ReadVersionNumbers();
    return "tessaline-cli " + std::to_string(version.major) + "." + std::to_string(version.minor) +
           "." + std::to_string(version.release) + "\nFiles: " + files.description() + "\n";
}

}  // namespace tessaline::cli
