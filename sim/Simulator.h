#pragma once
// A simulated T052/T054 device (or a bus of them) serving a line on its own thread, reachable over
// a pseudo-terminal (any process opens its path as a serial port), in process through the virtual
// port path "sim:NAME", or over TCP as behind a gateway.

#include <memory>
#include <string>
#include <vector>

#include "sim/DataLogStore.h"
#include "sim/DeviceProfile.h"
#include "sim/DeviceServer.h"

namespace tessaline::sim {

// A device of a simulated bus: who it is and the faults it injects.
struct BusDevice {
    DeviceProfile profile;
    FaultPlan faults;
};

struct SimulatorOptions {
    DeviceProfile profile;
    ServerOptions server;
    std::vector<LogList> logLists = sampleLogLists();
    // Several devices on the line in place of `profile` and `server.faults`, each with
    // its own address, registers, clock and log store. The line starts with the first
    // device's settings.
    std::vector<BusDevice> bus;

    const DeviceProfile& firstProfile() const { return bus.empty() ? profile : bus[0].profile; }
};

class Simulator {
public:
    // A device on a new pseudo-terminal; nullptr with `error` set when none can be had.
    static std::unique_ptr<Simulator> onPty(const SimulatorOptions& options, std::string& error);
    // A device on the virtual line "sim:" + name.
    static std::unique_ptr<Simulator> onVirtualLine(const SimulatorOptions& options,
                                                    const std::string& name);
    // A device behind a TCP server on `address` and `port` (0: a free port), speaking
    // Modbus TCP when options.server.mbap is set, else its own framing as a serial device
    // server passes it on; nullptr with `error` set when the port cannot be had.
    static std::unique_ptr<Simulator> onTcp(const SimulatorOptions& options,
                                            const std::string& address, int port,
                                            std::string& error);
    ~Simulator();

    // What a master opens: the pseudo-terminal's device path, "sim:NAME" or
    // "tcp:ADDRESS:PORT".
    const std::string& portPath() const { return portPath_; }
    const TransactionCounters& counters() const { return server_->counters(); }
    DeviceServer& server() { return *server_; }

private:
    Simulator(std::shared_ptr<DeviceLine> line, std::string portPath,
              const SimulatorOptions& options);

    std::shared_ptr<DeviceLine> line_;
    std::string portPath_;
    std::string virtualName_;
    std::unique_ptr<DeviceServer> server_;
};

}  // namespace tessaline::sim
