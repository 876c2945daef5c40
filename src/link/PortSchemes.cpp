// The registry of port schemes, and openSerialPort() which consults it before falling back
// to the system's serial port. "tcp:HOST:PORT" is built in: a network connection.

#include <map>
#include <mutex>

#include "link/SerialPort.h"
#include "link/SystemPorts.h"
#include "link/TcpStreamPort.h"

namespace tessaline {
namespace {

struct SchemeRegistry {
    std::mutex mutex;
    std::map<std::string, PortOpener> openers;
};

SchemeRegistry& registry() {
    static SchemeRegistry instance;
    return instance;
}

// The opener whose prefix starts `path`, if any (a copy, so it runs outside the lock).
PortOpener findOpener(const std::string& path) {
    SchemeRegistry& r = registry();
    std::lock_guard lock(r.mutex);
    for (const auto& [prefix, opener] : r.openers)
        if (!prefix.empty() && path.compare(0, prefix.size(), prefix) == 0) return opener;
    return {};
}

}  // namespace

void registerPortScheme(const std::string& prefix, PortOpener opener) {
    SchemeRegistry& r = registry();
    std::lock_guard lock(r.mutex);
    r.openers[prefix] = std::move(opener);
}

void unregisterPortScheme(const std::string& prefix) {
    SchemeRegistry& r = registry();
    std::lock_guard lock(r.mutex);
    r.openers.erase(prefix);
}

bool isPortSchemePath(const std::string& path) {
    return endpointOfPath(path) || static_cast<bool>(findOpener(path));
}

std::unique_ptr<SerialPort> openSerialPort(const std::string& path, std::string& error) {
    error.clear();
    if (const std::optional<NetworkEndpoint> endpoint = endpointOfPath(path))
        return TcpStreamPort::open(*endpoint, error);
    if (PortOpener opener = findOpener(path)) {
        auto port = opener(path, error);
        if (!port && error.empty()) error = "The port " + path + " cannot be opened.";
        return port;
    }
    return openSystemSerialPort(path, error);
}

}  // namespace tessaline
