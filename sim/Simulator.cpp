/*
 * Joins a line, one or more simulated devices and a server, and starts serving before the
 * constructor returns. The factory functions differ in how they open the line and form the path a
 * master uses; each then hands over to the same private constructor. A pseudo-terminal or virtual
 * line opens with the first device's line settings, while TCP takes none.
 */
#include "sim/Simulator.h"

#include "link/NetworkEndpoint.h"
#include "sim/PtyLine.h"
#include "sim/TcpLine.h"
#include "sim/VirtualSerialPort.h"

namespace tessaline::sim {

Simulator::Simulator(std::shared_ptr<DeviceLine> line, std::string portPath,
                     const SimulatorOptions& options)
    : line_(std::move(line)), portPath_(std::move(portPath)) {
    std::vector<BusStation> stations;
    // The single profile and the server's fault plan count only when no bus is given.
    if (options.bus.empty()) {
        stations.push_back(
            {SimulatedDevice(options.profile, options.logLists), options.server.faults});
    }
    for (const BusDevice& device : options.bus)
        stations.push_back({SimulatedDevice(device.profile, options.logLists), device.faults});
    // The server gets the line by reference. line_ is declared before server_ and so outlives it.
    server_ = std::make_unique<DeviceServer>(*line_, std::move(stations), options.server);
    server_->start();
}

Simulator::~Simulator() {
    // Serving ends before the virtual name is withdrawn.
    server_->stop();
    if (!virtualName_.empty()) withdrawVirtualLine(virtualName_);
}

std::unique_ptr<Simulator> Simulator::onPty(const SimulatorOptions& options, std::string& error) {
    std::shared_ptr<PtyLine> line = PtyLine::open(options.firstProfile().line, error);
    if (!line) return nullptr;
    const std::string path = line->path();
    return std::unique_ptr<Simulator>(new Simulator(line, path, options));
}

std::unique_ptr<Simulator> Simulator::onTcp(const SimulatorOptions& options,
                                            const std::string& address, int port,
                                            std::string& error) {
    std::shared_ptr<TcpLine> line = TcpLine::listen(address, port, error);
    if (!line) return nullptr;
    // Takes the port from the line, because a requested port 0 is replaced by a free one.
    const std::string path = networkPath({address, line->port()});
    return std::unique_ptr<Simulator>(new Simulator(line, path, options));
}

std::unique_ptr<Simulator> Simulator::onVirtualLine(const SimulatorOptions& options,
                                                    const std::string& name) {
    auto line = std::make_shared<VirtualLine>(options.firstProfile().line);
    publishVirtualLine(name, line);
    std::unique_ptr<Simulator> simulator(
        new Simulator(line, std::string(kVirtualPortScheme) + name, options));
    // Marks the name for withdrawal by the destructor; it stays empty for the other kinds of line.
    simulator->virtualName_ = name;
    return simulator;
}

}  // namespace tessaline::sim
