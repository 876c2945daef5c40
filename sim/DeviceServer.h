#pragma once
// Runs simulated devices on their own thread: takes frames off the line (an RTU frame ends
// when its length is complete or with 3.5 characters of silence, an ASCII frame with
// CR LF), lets the device of the frame's address answer when the checksum is good, injects
// that device's planned faults, and with wire-time emulation lets the reply leave at the
// pace of the line after the turnaround. It can also emulate a USB adapter's latency timer
// on the way back. Several devices on one line form a bus: each keeps its own registers,
// clock, log store and faults, and only the one addressed answers.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "sim/AdapterLatency.h"
#include "sim/DeviceLine.h"
#include "sim/FaultPlan.h"
#include "sim/SimulatedDevice.h"
#include "sim/TransactionCounters.h"

namespace tessaline::sim {

struct ServerOptions {
    FaultPlan faults;
    bool wireTime = false;  // pace requests and replies like the line's speed does
    // From the end of a request to the start of its reply; unset: 3.5 characters with
    // wire-time emulation, none without.
    std::optional<std::chrono::microseconds> turnaround;
    std::chrono::milliseconds restartSilence{1000};  // how long a restarting device is deaf
    AdapterLatency adapter;                          // the master's adapter, if any
    // The line is a Modbus TCP connection: frames carry an MBAP header instead of the
    // device's serial envelope.
    bool mbap = false;
    std::function<void(const std::string&)> log;  // each request, reply and ignored frame
};

// One device on the bus with the faults it injects.
struct BusStation {
    SimulatedDevice device;
    FaultPlan faults;
};

class DeviceServer {
public:
    DeviceServer(DeviceLine& line, SimulatedDevice device, ServerOptions options);
    // A bus of devices; `options.faults` is not used, each station brings its own.
    DeviceServer(DeviceLine& line, std::vector<BusStation> stations, ServerOptions options);
    ~DeviceServer();
    DeviceServer(const DeviceServer&) = delete;
    DeviceServer& operator=(const DeviceServer&) = delete;

    void start();
    void stop();

    const TransactionCounters& counters() const { return counters_; }

    // Runs `action` on the (first) device while the server thread leaves it alone.
    template <typename Action>
    auto withDevice(Action&& action) {
        return withDeviceAt(0, std::forward<Action>(action));
    }
    // The same for the device at `index` on the bus.
    template <typename Action>
    auto withDeviceAt(std::size_t index, Action&& action) {
        std::lock_guard lock(deviceMutex_);
        return action(stations_.at(index).device);
    }
    std::size_t deviceCount() const { return stations_.size(); }

private:
    struct Frame {
        Bytes bytes;
        DeviceLine::TimePoint first;
        DeviceLine::TimePoint last;
    };
    struct Station {
        SimulatedDevice device;
        FaultInjector faults;
        std::uint64_t transactions = 0;
        DeviceLine::TimePoint deafUntil{};
    };

    void run();
    std::optional<Frame> receiveFrame(const CommSettings& settings);
    std::optional<Frame> receiveRtu(const LineSettings& line);
    std::optional<Frame> receiveAscii();
    std::optional<Frame> receiveMbap();
    std::optional<Bytes> decode(const Frame& frame, const CommSettings& settings) const;
    Bytes encode(const Frame& request, const CommSettings& settings, const Bytes& adu,
                 bool breakChecksum) const;
    std::string text(const CommSettings& settings, const Bytes& frame) const;
    void handle(const Frame& frame, const CommSettings& settings);
    void serve(Station& station, const Frame& frame, const ModbusRequest& request);
    // The reply of a register fault of the plan; an empty reply when none hits.
    DeviceReply registerFault(Station& station, const ModbusRequest& request);
    // Why a frame gets no answer, or nullptr with `request` filled in when it does.
    const char* whyIgnored(const Frame& frame, const CommSettings& settings,
                           ModbusRequest& request) const;
    bool masterAgreesWithAny() const;
    // Why the station does not serve the request, or nullptr when it does.
    const char* whyStationIgnores(const Station& station, const ModbusRequest& request) const;
    // The settings the line is read with: those of the device that answered last.
    CommSettings listeningSettings();
    // Sends the reply under the settings the request came with; `after` are the device's
    // settings once the reply is out.
    void answer(Station& station, const Frame& frame, const CommSettings& settings,
                const Bytes& reply, const LineSettings& after);
    template <typename Action>
    auto withStation(Station& station, Action&& action) {
        std::lock_guard lock(deviceMutex_);
        return action(station.device);
    }
    void transmit(const Bytes& frame, DeviceLine::TimePoint when, const LineSettings& line,
                  const LineSettings& after, std::chrono::milliseconds splitBy);
    bool sleepUntil(DeviceLine::TimePoint when);
    void ignore(const std::string& why);
    void note(const std::string& text) const;

    DeviceLine& line_;
    std::vector<Station> stations_;
    std::size_t listening_ = 0;  // the station whose settings the line is read with
    mutable std::mutex deviceMutex_;
    ServerOptions options_;
    TransactionCounters counters_;
    Bytes pending_;  // characters received after the end of the last frame
    const DeviceLine::TimePoint epoch_ = DeviceLine::TimePoint::clock::now();
    std::atomic<bool> stopping_{false};
    std::mutex stopMutex_;
    std::condition_variable stopSignal_;
    std::thread thread_;
};

}  // namespace tessaline::sim
