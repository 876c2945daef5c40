#pragma once
// The command line of a register read or write, parsed into options. Out-of-range values
// are errors, never clamped.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "cli/LinkOptions.h"

namespace tessaline::cli {

struct CliOptions : LinkOptions {
    bool write = false;
    int startRegister = 0;
    int bytes = 0;
    std::vector<std::uint8_t> value;  // for write: `bytes` bytes, least significant first
    bool trace = false;
};

struct CliParse {
    std::optional<CliOptions> options;
    bool help = false;
    std::string error;  // set for a usage error
};

// `args` without the program name: "read" or "write", then the options.
CliParse parseCliArguments(const std::vector<std::string>& args);

}  // namespace tessaline::cli
