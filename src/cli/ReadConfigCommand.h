#pragma once
// tessaline-cli read-config: identifies the device and reads its whole configuration as the
// main window does with pop-ups off (failed parameters are logged and the read goes on),
// then writes it as a configuration file or a text or CSV export.

#include <ostream>
#include <string>
#include <vector>

namespace tessaline::cli {

constexpr const char* kReadConfigCommand = "read-config";

// Exit statuses of read-config: everything read and written; the file written although
// some values could not be read; no file (no device, no port, the read or the file
// failed); usage error (kExitUsage).
constexpr int kExitConfigRead = 0;
constexpr int kExitConfigIncomplete = 3;
constexpr int kExitConfigNotRead = 2;

// `args` as runCli gets them: "read-config" first, then its options.
int runReadConfig(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

std::string readConfigUsage();

}  // namespace tessaline::cli
