#pragma once
// A pseudo-terminal as the device's line. The device holds the master side; its path
// (/dev/pts/N) is what a master process opens as its serial port. The kernel keeps the
// speed and stop bits that the opener sets, but always carries 8 data bits without parity,
// so only speed and stop bits can be checked here.

#include <memory>
#include <string>

#include "sim/DeviceLine.h"

namespace tessaline::sim {

class PtyLine : public DeviceLine {
public:
    // A new pseudo-terminal set to `device`'s speed and stop bits; nullptr with `error`
    // set when the system refuses one.
    static std::unique_ptr<PtyLine> open(const LineSettings& device, std::string& error);
    ~PtyLine() override;

    const std::string& path() const { return path_; }

    bool receive(Bytes& into, TimePoint deadline) override;
    void send(const std::uint8_t* data, std::size_t length) override;
    bool masterAgrees(const LineSettings& device) const override;
    void interrupt() override;

private:
    PtyLine() = default;
    bool waitWritable();

    int master_ = -1;
    int slave_ = -1;  // kept open so the line stays up while no master process has it open
    int wakeRead_ = -1;
    int wakeWrite_ = -1;
    std::string path_;
};

}  // namespace tessaline::sim
