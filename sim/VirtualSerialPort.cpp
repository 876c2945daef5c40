/*
 * Connects a master to an in-process line by name. A published line goes into a process-wide
 * table; openVirtualPort() finds it there, claims its master end and wraps it in a port, which
 * forwards its calls to the line and gives the claim back when destroyed. The table holds weak
 * references, so publishing does not keep a line alive.
 */
#include "sim/VirtualSerialPort.h"

#include <map>
#include <mutex>

namespace tessaline::sim {

namespace {

std::mutex registryMutex;
// Built on the first call. Callers hold registryMutex for as long as they use the map or an
// iterator into it.
std::map<std::string, std::weak_ptr<VirtualLine>>& registry() {
    static std::map<std::string, std::weak_ptr<VirtualLine>> lines;
    return lines;
}

}  // namespace

VirtualSerialPort::VirtualSerialPort(std::shared_ptr<VirtualLine> line) : line_(std::move(line)) {}

VirtualSerialPort::~VirtualSerialPort() { line_->releaseMaster(); }

bool VirtualSerialPort::applyLineSettings(const LineSettings& settings) {
    line_->setMasterSettings(settings);
    return true;
}

bool VirtualSerialPort::setReadTimeouts(int intervalMs, int totalMs) {
    intervalMs_ = intervalMs;
    totalMs_ = totalMs;
    return true;
}

long VirtualSerialPort::write(const std::uint8_t* data, std::size_t length) {
    line_->masterWrite(data, length);
    return static_cast<long>(length);
}

long VirtualSerialPort::read(std::uint8_t* buffer, std::size_t maximum, const ReadJudge& judge) {
    return line_->masterRead(buffer, maximum, intervalMs_, totalMs_, judge);
}

void VirtualSerialPort::discardInput() { line_->masterDiscard(); }

void VirtualSerialPort::awaitQuiet(int silenceMs, int limitMs) {
    line_->masterAwaitQuiet(silenceMs, limitMs);
}

void VirtualSerialPort::interruptRead() { line_->interruptMasterRead(); }

void publishVirtualLine(const std::string& name, const std::shared_ptr<VirtualLine>& line) {
    static std::once_flag schemeRegistered;
    // Runs before registryMutex is taken, so the scheme is not registered under that lock.
    std::call_once(schemeRegistered,
                   [] { registerPortScheme(kVirtualPortScheme, openVirtualPort); });
    std::lock_guard lock(registryMutex);
    registry()[name] = line;
}

void withdrawVirtualLine(const std::string& name) {
    std::lock_guard lock(registryMutex);
    registry().erase(name);
}

std::unique_ptr<SerialPort> openVirtualPort(const std::string& path, std::string& error) {
    const std::string prefix = kVirtualPortScheme;
    // A search from position 0 matches only at the start: "sim:A" gives "A", while a path without
    // the prefix is the name itself.
    const std::string name = path.rfind(prefix, 0) == 0 ? path.substr(prefix.size()) : path;
    std::shared_ptr<VirtualLine> line;
    {
        std::lock_guard lock(registryMutex);
        auto found = registry().find(name);
        // An entry whose line is gone gives null here and is reported like an unknown name.
        // Otherwise the shared pointer keeps the line alive after the lock is released.
        if (found != registry().end()) line = found->second.lock();
    }
    if (!line) {
        error = "No simulated device is serving " + path;
        return nullptr;
    }
    if (!line->claimMaster()) {
        error = kPortInUseText;  // the master end is taken, as by another program
        return nullptr;
    }
    return std::make_unique<VirtualSerialPort>(line);
}

}  // namespace tessaline::sim
