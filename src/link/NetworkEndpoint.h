#pragma once
// Where a network connection goes: a host name or address and a TCP port. The link opens
// it like a serial port, by a path "tcp:HOST:PORT", so a lost connection is opened again
// the way a lost port is.

#include <optional>
#include <string>

namespace tessaline {

inline constexpr int kDefaultTcpPort = 502;  // the port Modbus TCP gateways listen on
inline constexpr const char* kNetworkScheme = "tcp:";

struct NetworkEndpoint {
    std::string host;
    int port = kDefaultTcpPort;

    bool operator==(const NetworkEndpoint&) const = default;
};

// "HOST", "HOST:PORT", "[IPV6]" or "[IPV6]:PORT"; nullopt with `error` when it is not one.
std::optional<NetworkEndpoint> parseEndpoint(const std::string& text, std::string& error);
// "host:port" ("[::1]:502" for an IPv6 address), as the status bar shows it.
std::string endpointText(const NetworkEndpoint& endpoint);
// "tcp:host:port", the path the link opens.
std::string networkPath(const NetworkEndpoint& endpoint);
// The endpoint of a "tcp:" path; nullopt for any other path.
std::optional<NetworkEndpoint> endpointOfPath(const std::string& path);

}  // namespace tessaline
