#pragma once
// The command line of tessaline-sim.

#include <optional>
#include <string>
#include <vector>

#include "sim/Simulator.h"

namespace tessaline::sim {

struct CommandLine {
    SimulatorOptions options;
    std::string linkPath;                   // --link: a symbolic link to the pseudo-terminal
    std::optional<int> tcpPort;             // --tcp: serve over TCP instead (0: a free port)
    std::string bindAddress = "127.0.0.1";  // --bind: where the TCP server listens
    bool datalog = false;                   // --datalog: logs data whatever the model name says
    // A bus: --devices N at consecutive addresses from --address, or --addresses LIST;
    // --model once for every device or once per device.
    unsigned devices = 0;
    std::vector<std::uint8_t> addresses;
    std::vector<ModelName> models;
    bool verbose = false;
    bool help = false;
};

struct ParsedCommandLine {
    std::optional<CommandLine> commandLine;
    std::string error;  // what is wrong, when commandLine is empty
};

// The arguments after the program name.
ParsedCommandLine parseCommandLine(const std::vector<std::string>& arguments);

std::string usageSynopsis();
std::string usageText();  // the synopsis and every option

}  // namespace tessaline::sim
