#pragma once
// The link options that every subcommand talking to a device takes: the port (a COM number,
// a device path or a gateway's network address), the slave address and the line settings
// and framing, tries and time-outs.

#include <optional>
#include <ostream>
#include <string>

#include "link/ComPortTable.h"
#include "link/LinkSettings.h"
#include "link/NetworkEndpoint.h"
#include "linkui/BlockReadSettings.h"

namespace CLI {
class App;
}

namespace tessaline {
class TModThread;
}

namespace tessaline::cli {

// The COM number under which a --device path is opened.
constexpr int kDevicePort = ComPortTable::kMaxPort;

struct LinkOptions {
    int port = 0;  // COMn, or 0 when a device path is given
    std::string device;
    std::optional<NetworkEndpoint> network;  // --tcp HOST[:PORT]
    int slave = 1;
    // Replies end as soon as they are complete unless --no-end-on-length is given (then
    // when the line falls silent, as the window does until the user chooses otherwise).
    modbus::LinkSettings settings = endingOnLength();

    static modbus::LinkSettings endingOnLength() {
        modbus::LinkSettings settings;
        settings.endOnLength = true;
        return settings;
    }
    // --block-read, --block-gap N, --block-max N.
    BlockReadSettings blocks;
    // Print every attempt of every transaction on the error stream as it happens.
    bool monitor = false;
};

void addLinkOptions(CLI::App& command, LinkOptions& options);

// Exactly one of --port, --device and --tcp must be given; Modbus TCP framing needs --tcp
// and a unit id other than 0. Without --framing or --protocol, --tcp speaks Modbus TCP.
std::optional<std::string> checkLinkOptions(const CLI::App& command, LinkOptions& options);

// The usage lines of the link options.
// Where a subcommand's device is, as its synopsis shows it.
inline constexpr const char* kLinkTargetSynopsis =
    "(--port COMn | --device PATH | --tcp HOST[:PORT])";

std::string linkOptionsUsage();

// Sets the link up from the options and opens the port; when it does not open, says so on
// `err` and returns false.
bool openLink(TModThread& link, const LinkOptions& options, std::ostream& err);

}  // namespace tessaline::cli
