/*
 * Wraps a serial port so that a test can make it vanish and come back by setting one shared flag.
 * The registered opener strips the scheme's prefix, opens the inner port by the rest of the path
 * and wraps it. Settings, writes and reads look at the flag on every call, so a change reaches
 * ports that are already open as well as new attempts to open one.
 */
#include "VanishingPort.h"

#include <string>

#include "link/SerialPort.h"

namespace tessaline::test {
namespace {

class VanishingPort : public SerialPort {
public:
    VanishingPort(std::unique_ptr<SerialPort> inner, std::shared_ptr<PortPresence> presence)
        : inner_(std::move(inner)), presence_(std::move(presence)) {}

    bool applyLineSettings(const LineSettings& s) override {
        return !gone() && inner_->applyLineSettings(s);
    }
    bool setReadTimeouts(int intervalMs, int totalMs) override {
        return !gone() && inner_->setReadTimeouts(intervalMs, totalMs);
    }
    long write(const std::uint8_t* data, std::size_t length) override {
        return gone() ? -1 : inner_->write(data, length);
    }
    void drain() override { inner_->drain(); }
    bool switchesDirectionByHand() const override { return inner_->switchesDirectionByHand(); }
    long read(std::uint8_t* buffer, std::size_t maximum, const ReadJudge& judge) override {
        if (gone()) return -1;
        // The inner read may block for a while, so the flag is looked at again afterwards: bytes
        // that came in before the port vanished are dropped and the read fails.
        const long count = inner_->read(buffer, maximum, judge);
        return gone() ? -1 : count;  // vanished during the read
    }
    void discardInput() override { inner_->discardInput(); }
    // Passed on even while the port is gone, so a read still blocked in the inner port can be
    // ended.
    void interruptRead() override { inner_->interruptRead(); }
    std::string lastError() const override {
        return gone() ? "The device does not recognize the command." : inner_->lastError();
    }

private:
    bool gone() const { return presence_->gone; }

    std::unique_ptr<SerialPort> inner_;
    std::shared_ptr<PortPresence> presence_;
};

}  // namespace

void registerVanishingScheme(std::shared_ptr<PortPresence> presence) {
    // The lambda holds its own reference to the flag, and each port it opens gets another, so open
    // ports outlive the scheme's registration.
    registerPortScheme(kVanishingScheme, [presence](const std::string& path, std::string& error) {
        if (presence->gone) {
            error = "The system cannot find the file specified.";
            return std::unique_ptr<SerialPort>();
        }
        std::unique_ptr<SerialPort> inner =
            openSerialPort(path.substr(std::string(kVanishingScheme).size()), error);
        if (!inner) return std::unique_ptr<SerialPort>();
        return std::unique_ptr<SerialPort>(
            std::make_unique<VanishingPort>(std::move(inner), presence));
    });
}

void unregisterVanishingScheme() { unregisterPortScheme(kVanishingScheme); }

}  // namespace tessaline::test
