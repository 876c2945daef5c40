#pragma once
// The command line of tessaline-cli, parsed into options. Out-of-range values are errors,
// never clamped.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tessaline::cli {

struct CliOptions {
    bool write = false;
    int port = 0;  // COMn, or 0 when a device path is given
    std::string device;
    int startRegister = 0;
    int bytes = 0;
    std::vector<std::uint8_t> value;  // for write: `bytes` bytes, least significant first
    int slave = 1;
    int protocol = 1;  // 0 ASCII, 1 RTU
    int speedIndex = 3;
    int parityIndex = 0;
    int dataBitsIndex = 0;
    int stopBitsIndex = 0;
    int tries = 3;
    int responseTimeout = 500;
    int rtuTimeout = 0;
    bool qv7 = false;
    bool trace = false;
};

struct CliParse {
    std::optional<CliOptions> options;
    bool help = false;
    std::string error;  // set for a usage error
};

CliParse parseCliArguments(const std::vector<std::string>& args);

std::string cliUsage();

}  // namespace tessaline::cli
