#pragma once
// An in-process serial line between a master (through VirtualSerialPort) and a simulated
// device. Unlike a pseudo-terminal it carries all four line settings: characters pass only
// while both ends agree on speed, data bits, parity and stop bits, and with 7 data bits
// the eighth bit of every character is lost.

#include <condition_variable>
#include <deque>
#include <mutex>

#include "sim/DeviceLine.h"

namespace tessaline::sim {

class VirtualLine : public DeviceLine {
public:
    explicit VirtualLine(const LineSettings& device);

    // Carries every character whatever the two ends' settings, as a pseudo-terminal does
    // (for a scripted stand-in of a device that checks nothing).
    void carryAnySettings();

    // The master's end.
    void setMasterSettings(const LineSettings& master);
    void masterWrite(const std::uint8_t* data, std::size_t length);
    // Reads like a serial port with time-outs: ends `intervalMs` after the last byte once
    // one came (and the judge, if any, allows), `totalMs` after it began, when `maximum`
    // bytes came, when the judge finds a whole reply, or when interrupted.
    long masterRead(std::uint8_t* buffer, std::size_t maximum, int intervalMs, int totalMs,
                    const ReadJudge& judge = {});
    void masterDiscard();
    // Drops characters as they come until none has come for `silenceMs`, `limitMs` have
    // passed or the read is interrupted, then drops the rest.
    void masterAwaitQuiet(int silenceMs, int limitMs);
    void interruptMasterRead();
    // A line has one master at a time: false when another holds it.
    bool claimMaster();
    void releaseMaster();

    // The device's end.
    bool receive(Bytes& into, TimePoint deadline) override;
    void send(const std::uint8_t* data, std::size_t length) override;
    bool masterAgrees(const LineSettings& device) const override;
    void setDeviceSettings(const LineSettings& device) override;
    void sendThenSwitch(const std::uint8_t* data, std::size_t length,
                        const LineSettings& device) override;
    void interrupt() override;

private:
    bool agreeLocked() const;
    std::uint8_t carried(std::uint8_t byte) const;

    mutable std::mutex mutex_;
    std::condition_variable toDeviceChanged_;
    std::condition_variable toMasterChanged_;
    std::deque<std::uint8_t> toDevice_;
    std::deque<std::uint8_t> toMaster_;
    TimePoint lastToMaster_{};
    LineSettings master_;
    LineSettings device_;
    bool deviceInterrupted_ = false;
    bool masterReading_ = false;
    bool masterInterrupted_ = false;
    bool masterClaimed_ = false;
    bool carryAny_ = false;
};

}  // namespace tessaline::sim
