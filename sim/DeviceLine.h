#pragma once
// The device's end of a serial line. Two kinds exist: a pseudo-terminal, whose other end
// a separate process opens like a serial port, and an in-process virtual line, whose other
// end the link opens through the "sim:" port scheme.

#include <chrono>
#include <cstddef>
#include <cstdint>

#include "link/SerialPort.h"
#include "sim/FrameCodec.h"

namespace tessaline::sim {

class DeviceLine {
public:
    using TimePoint = std::chrono::steady_clock::time_point;

    virtual ~DeviceLine() = default;

    // Waits until bytes arrive or `deadline` passes and appends what arrived to `into`.
    // False once the line has been interrupted.
    virtual bool receive(Bytes& into, TimePoint deadline) = 0;
    virtual void send(const std::uint8_t* data, std::size_t length) = 0;
    // Whether the master's end uses line settings under which the device, set to
    // `device`, hears it. A line checks what it carries.
    virtual bool masterAgrees(const LineSettings& device) const = 0;
    // Tells the line the device's own settings (a line that carries them uses them).
    virtual void setDeviceSettings(const LineSettings& /*device*/) {}
    // Sends the last bytes of a reply and takes the device's new settings at once, as a
    // device does that changes its line settings right behind its reply: a master that
    // switches as soon as the reply is complete is heard.
    virtual void sendThenSwitch(const std::uint8_t* data, std::size_t length,
                                const LineSettings& device) {
        send(data, length);
        setDeviceSettings(device);
    }
    // Makes receive() return false, now and from then on.
    virtual void interrupt() = 0;
};

}  // namespace tessaline::sim
