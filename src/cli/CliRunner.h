#pragma once
// tessaline-cli: one register read or write over the link, for scripts and diagnosis.

#include <ostream>
#include <string>
#include <vector>

namespace tessaline::cli {

// Exit statuses.
constexpr int kExitSuccess = 0;
constexpr int kExitNoPort = 1;  // the port could not be opened, or the call was refused
constexpr int kExitFailed = 2;  // the transaction failed
constexpr int kExitUsage = 64;

// `args` without the program name: the command first, then its options.
int runCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// The value of a read as printed: decimal up to 8 bytes, else hex bytes, most
// significant first. `value` is least significant first.
std::string formatReadValue(const std::vector<std::uint8_t>& value);

}  // namespace tessaline::cli
