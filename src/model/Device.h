#pragma once
// A device the tool works on: identified on the bus, or chosen by hand for offline
// configuration. Its serial number is the connection state the main window follows; the
// device session (model/DeviceSession.h) holds it.

#include <cstdint>
#include <string>
#include <utility>

namespace tessaline::model {

constexpr std::int32_t kNoDevice = -1;      // start-up, release, failed identification
constexpr std::int32_t kOfflineDevice = 0;  // offline configuration

class Device {
public:
    std::int32_t serialNumber() const { return serialNumber_; }
    void setSerialNumber(std::int32_t serialNumber) { serialNumber_ = serialNumber; }

    // e.g. "T052-P-QD"; empty until a model is known.
    const std::string& model() const { return model_; }
    void setModel(std::string model) { model_ = std::move(model); }

    // Model + "_" + the six-digit revision, e.g. "T052-P_010203". Always derived from the
    // current model and revision; it names the model's default configuration file.
    std::string modelId() const;

    // 'A', 'U' or 'P'; 0 before any model is known.
    char variant() const { return variant_; }
    void setVariant(char variant) { variant_ = variant; }

    // Firmware revision vvvvvv as a decimal number (shown as vv:vv:vv).
    std::int32_t revision() const { return revision_; }
    void setRevision(std::int32_t revision) { revision_ = revision; }

    bool hasDatalog() const { return hasDatalog_; }
    void setHasDatalog(bool hasDatalog) { hasDatalog_ = hasDatalog; }

private:
    std::int32_t serialNumber_ = 0;
    std::string model_;
    char variant_ = 0;
    std::int32_t revision_ = 0;
    bool hasDatalog_ = false;
};

// The revision as six digits; "000000" for 0 or less. A revision of a million or more
// keeps only the six digits after the first of (revision + 1000000).
std::string revisionText(std::int32_t revision);

}  // namespace tessaline::model
