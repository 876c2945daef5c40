/*
 * Parses HOST[:PORT] text into an endpoint and writes endpoints back as text or as a port path
 * with a scheme prefix. parseEndpoint holds all the syntax rules; endpointOfPath only strips the
 * prefix and calls it. networkPath writes the port even when the original text had none.
 */
#include "link/NetworkEndpoint.h"

#include <cctype>

namespace tessaline {
namespace {

std::optional<int> portNumber(const std::string& text) {
    // Five digits reach at most 99999, so the sum cannot overflow before the range check.
    if (text.empty() || text.size() > 5) return std::nullopt;
    int port = 0;
    for (char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
        port = port * 10 + (c - '0');
    }
    if (port < 1 || port > 65535) return std::nullopt;
    return port;
}

}  // namespace

std::optional<NetworkEndpoint> parseEndpoint(const std::string& text, std::string& error) {
    NetworkEndpoint endpoint;
    std::string portText;
    if (!text.empty() && text.front() == '[') {
        const std::size_t close = text.find(']');
        // A bracket closing at position 1 means "[]", which holds no address.
        if (close == std::string::npos || close == 1) {
            error = "\"" + text + "\" is not a host: an IPv6 address needs its closing ]";
            return std::nullopt;
        }
        endpoint.host = text.substr(1, close - 1);
        // "[::1]:502" gives host "::1" and port text "502"; anything but a colon after the bracket
        // is refused.
        if (close + 1 < text.size()) {
            if (text[close + 1] != ':') {
                error = "\"" + text + "\" is not HOST[:PORT]";
                return std::nullopt;
            }
            portText = text.substr(close + 2);
        }
    } else {
        const std::size_t colon = text.find(':');
        endpoint.host = text.substr(0, colon);
        if (colon != std::string::npos) portText = text.substr(colon + 1);
        // A second colon means an IPv6 address without brackets, where the port could not be told
        // from the address.
        if (portText.find(':') != std::string::npos) {
            error = "\"" + text + "\" is not HOST[:PORT] (write an IPv6 address as [ADDRESS])";
            return std::nullopt;
        }
    }
    if (endpoint.host.empty() || endpoint.host.find_first_of(" \t[]/") != std::string::npos) {
        error = "\"" + text + "\" does not name a host";
        return std::nullopt;
    }
    // A bracketed address contains colons without naming a port, hence the test for a closing
    // bracket at the end. With no port given, the endpoint keeps its default; "host:" gets here
    // with empty port text and is refused.
    if (text.find(':') != std::string::npos && text.back() != ']') {
        const std::optional<int> port = portNumber(portText);
        if (!port) {
            error = "the TCP port in \"" + text + "\" must be a number from 1 to 65535";
            return std::nullopt;
        }
        endpoint.port = *port;
    }
    return endpoint;
}

std::string endpointText(const NetworkEndpoint& endpoint) {
    // Brackets go back on when the host has a colon, so that parseEndpoint can read the result
    // again.
    const bool v6 = endpoint.host.find(':') != std::string::npos;
    return (v6 ? "[" + endpoint.host + "]" : endpoint.host) + ":" + std::to_string(endpoint.port);
}

std::string networkPath(const NetworkEndpoint& endpoint) {
    return kNetworkScheme + endpointText(endpoint);
}

std::optional<NetworkEndpoint> endpointOfPath(const std::string& path) {
    const std::string scheme = kNetworkScheme;
    // A path shorter than the scheme also compares unequal, so it is simply not a network path.
    if (path.compare(0, scheme.size(), scheme) != 0) return std::nullopt;
    std::string error;
    // The reason for a failure is dropped here; the caller gets the same nullopt as for a path of
    // another kind.
    return parseEndpoint(path.substr(scheme.size()), error);
}

}  // namespace tessaline
